// The two readers, the writer and the data they fill.
#include <gtest/gtest.h>

#include <functional>

#include "SkeletonFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton::testing {
namespace {

// Writes the data to the binary form and reads it back. The bytes and the reader are locals, so
// the returned data may not lean on them. A failed read is reported here with the reader's error
// but still returns null, so callers must check the pointer before using it.
std::unique_ptr<SkeletonData> roundTrip(const SkeletonData& data, std::shared_ptr<Atlas> atlas = nullptr) {
  const std::vector<uint8_t> bytes = SkeletonBinary::write(data);
  SkeletonBinary reader(std::move(atlas));
  auto back = reader.readSkeletonData(bytes.data(), bytes.size());
  EXPECT_TRUE(back) << reader.getError();
  return back;
}

// Pins single values from each part of the hero fixture. Sizes and pointers are asserted before
// they are indexed or followed, so a short or missing list ends the test instead of reading out of
// bounds.
TEST(SkeletonRead, JsonFillsTheData) {
  const auto data = readHero(false);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->version, "4.1.00");
  EXPECT_EQ(data->x, -10);
  EXPECT_EQ(data->width, 40);
  ASSERT_EQ(data->bones.size(), 3u);
  EXPECT_EQ(data->bones[2].name, "arm");
  // Parents are indices into the same list: "arm" at index 2 hangs from the bone at index 1.
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_EQ(data->bones[2].rotation, 90);
  EXPECT_EQ(data->bones[2].length, 10);
  EXPECT_EQ(data->bones[1].scaleX, 1);

  ASSERT_EQ(data->slots.size(), 3u);
  EXPECT_EQ(data->slots[1].blend, SlotBlend::Additive);
  EXPECT_EQ(data->slots[1].color, Color4B(255, 255, 255, 128));
  EXPECT_EQ(data->slots[2].attachment, "");

  // Meshes and clipping are skipped; the region attachments stay.
  ASSERT_EQ(data->skins.size(), 3u);
  const Skin& def = data->skins[0];
  EXPECT_EQ(def.attachments.size(), 2u);
  // Attachments are looked up by slot index and by the name the skin files them under, which need
  // not be the attachment's own name: in "gold", looking up "box" on slot 0 gives one named "bar".
  const RegionAttachment* hand = def.find(1, "hand");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->path, "green");
  EXPECT_EQ(hand->x, 5);
  EXPECT_EQ(hand->color, Color4B(255, 128, 0, 255));
  const RegionAttachment* bar = data->findSkin("gold")->find(0, "box");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->name, "bar");
  EXPECT_EQ(bar->path, "bar");  // the path defaults to the attachment's name

  ASSERT_EQ(data->events.size(), 2u);
  EXPECT_EQ(data->events[0].intValue, 7);
  EXPECT_EQ(data->events[0].stringValue, "x");

  const Animation* walk = data->findAnimation("walk");
  ASSERT_TRUE(walk);
  EXPECT_FLOAT_EQ(walk->duration, 1);
  ASSERT_EQ(walk->curves.size(), 4u);  // rotate, translate, scale, rgba; shear is skipped
  EXPECT_EQ(walk->curves[0].curves[0].type, CurveType::Bezier);
  EXPECT_EQ(walk->curves[1].curves[0].type, CurveType::Stepped);
  // Values lie flat, key after key: here (1, 1) and then (2, 1).
  EXPECT_EQ(walk->curves[2].values, (std::vector<float>{1, 1, 2, 1}));
  EXPECT_EQ(walk->attachments[0].names, std::vector<std::string>{""});
  ASSERT_EQ(walk->drawOrder.orders.size(), 1u);
  // An order is a full list of slot indices, not a list of moves; this one swaps the first two
  // slots.
  EXPECT_EQ(walk->drawOrder.orders[0], (std::vector<int>{1, 0, 2}));
  ASSERT_EQ(walk->events.size(), 4u);
  // Key values default to the definition's and may override them.
  EXPECT_EQ(walk->events[0].intValue, 7);
  EXPECT_EQ(walk->events[2].intValue, 2);
  EXPECT_EQ(walk->events[2].stringValue, "y");
  EXPECT_EQ(walk->events[3].floatValue, 1.5f);
  EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 2);
  EXPECT_EQ(data->findAnimation("idle")->curves[0].values, (std::vector<float>{0, 360}));
  EXPECT_FLOAT_EQ(data->findAnimation("jump")->duration, 0.75f);
  // An animation may last no time at all and must still be found.
  EXPECT_EQ(data->findAnimation("pose")->duration, 0);
}

TEST(SkeletonRead, SkippedKindsAreLoggedOncePerKind) {
  // The capture has to exist before the read, since the lines are counted from it. A count of
  // exactly one fails both when a kind is dropped silently and when it is logged for each
  // occurrence.
  LogCapture log;
  ASSERT_TRUE(readHero(false));
  for (const char* kind : {"mesh", "clipping", "ik constraints", "shear timelines", "deform timelines",
                           "two-colour tinting"})
    EXPECT_EQ(log.count(kind), 1u) << kind;
}

// The JSON read serves as the reference for the binary one. An atlas is handed to the binary
// reader as well, because the last check follows the attachment's region.
TEST(SkeletonRead, BinaryReadsBackEqual) {
  const auto json = readHero(true);
  ASSERT_TRUE(json);
  const auto binary = roundTrip(*json, heroAtlas());
  ASSERT_TRUE(binary);
  EXPECT_TRUE(*binary == *json);
  // Both resolved the same regions.
  EXPECT_EQ(binary->skins[0].find(0, "box")->region->name, "red");
}

// Reads one skeleton at scale 1 and 2. Positions, lengths and attachment sizes double, while
// angles and times stay: the arm's length goes from 10 to 20 but its rotation remains 90.
TEST(SkeletonRead, ScaleAppliesToLengthsInBothReaders) {
  const auto one = readHero(false, 1);
  const auto two = readHero(false, 2);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(two->bones[2].x, 40);
  EXPECT_EQ(two->bones[2].length, 20);
  EXPECT_EQ(two->bones[2].rotation, 90);
  EXPECT_EQ(two->skins[0].find(1, "hand")->width, 20);
  const CurveTimeline& jump = two->findAnimation("jump")->curves[0];
  EXPECT_EQ(jump.values[3], 100);
  // Bezier points are (time, value) pairs, two for x and then two for y. Only the values scale, so
  // the times 0.6 and 0.7 are the same at any scale.
  EXPECT_EQ(jump.curves[1].points, (std::vector<float>{0.6f, 0, 0.7f, 0, 0.6f, 100, 0.7f, 100}));

  // The bytes come from the data read at scale 1, and the binary reader does the doubling. Writing
  // the data already read at scale 2 would scale it twice.
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*one);
  SkeletonBinary reader;
  reader.setScale(2);
  const auto binaryTwo = reader.readSkeletonData(bytes.data(), bytes.size());
  ASSERT_TRUE(binaryTwo);
  EXPECT_TRUE(*binaryTwo == *two);
}

// Guards the equality that the other tests rely on: an operator that ignored a field would let a
// reader lose that field unnoticed. Each change is also written and read again, which shows that
// the writer stores the field too.
TEST(SkeletonRead, EqualityNoticesEveryKindOfChange) {
  const auto base = readHero(false);
  ASSERT_TRUE(base);
  // Each edit must really alter the fixture's value. The draw order, for example, goes from {1, 0,
  // 2} to {0, 1, 2}; if the fixture already held the new value, the inequality check would fail. A
  // new field in the data needs an entry here to be covered.
  const std::vector<std::pair<const char*, std::function<void(SkeletonData&)>>> changes = {
      {"bone", [](SkeletonData& d) { d.bones[1].y += 1; }},
      {"slot blend", [](SkeletonData& d) { d.slots[1].blend = SlotBlend::Normal; }},
      {"attachment", [](SkeletonData& d) { d.skins[0].attachments.begin()->second.width = 3; }},
      {"event", [](SkeletonData& d) { d.events[1].stringValue = "z"; }},
      {"curve", [](SkeletonData& d) { d.animations[0].curves[0].curves[0].points[1] = 0.5f; }},
      {"key", [](SkeletonData& d) { d.animations[0].events[1].time = 0.4f; }},
      {"draw order", [](SkeletonData& d) { d.animations[0].drawOrder.orders[0] = {0, 1, 2}; }},
      {"header", [](SkeletonData& d) { d.version = "4.0"; }},
  };
  for (const auto& [what, change] : changes) {
    // A fresh copy for each case keeps the edits from piling up.
    auto copy = roundTrip(*base);
    ASSERT_TRUE(copy);
    // Without this check, a copy that differed from the start would make the inequality below pass
    // for the wrong reason.
    ASSERT_TRUE(*copy == *base);
    change(*copy);
    EXPECT_FALSE(*copy == *base) << what;
    // And the change survives the binary form.
    auto again = roundTrip(*copy);
    ASSERT_TRUE(again) << what;
    EXPECT_TRUE(*again == *copy) << what;
  }
}

// Input that breaks the format must give null, an error text and one log line, never partly filled
// data. This is stricter than the treatment of unsupported kinds, which are skipped while the rest
// is read.
TEST(SkeletonRead, DamagedJsonGivesNull) {
  // The cases are kept small so that each fails for the reason it names. With a single slot, for
  // example, an offset of 1 would move slot 0 to position 1, past the end. The largest float is
  // about 3.4e38, so 4e38 and 1e39 fit a double but not a float. The deep nesting is for parsers
  // that recurse once per bracket, which could run out of stack.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{ bones: "},
      {"array root", "[]"},
      {"no bones", R"({"slots": []})"},
      {"bones not an array", R"({"bones": 5})"},
      {"empty bones", R"({"bones": []})"},
      {"bone without a name", R"({"bones": [{"x": 1}]})"},
      {"unknown parent", R"({"bones": [{"name": "r"}, {"name": "b", "parent": "q"}]})"},
      {"second root", R"({"bones": [{"name": "r"}, {"name": "b"}]})"},
      {"number as text", R"({"bones": [{"name": "r", "x": "1"}]})"},
      {"slot without bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "b"}]})"},
      {"bad colour", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "zz"}]})"},
      {"skin for unknown slot",
       R"({"bones": [{"name": "r"}], "skins": [{"name": "default", "attachments": {"s": {}}}]})"},
      {"skins of the wrong type", R"({"bones": [{"name": "r"}], "skins": 3})"},
      {"keys out of order", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate":
         [{"time": 1}, {"time": 0.5}]}}}}})"},
      {"timeline for unknown bone",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"q": {}}}}})"},
      {"undefined event", R"({"bones": [{"name": "r"}], "animations": {"a": {"events": [{"name": "e"}]}}})"},
      {"keys not an array",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": {}}}}}})"},
      {"draw order offset out of range", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
         "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}]}]}}})"},
      {"animation not an object", R"({"bones": [{"name": "r"}], "animations": {"a": 1}})"},
      // Numbers no float holds: converting them would be undefined behaviour.
      {"bone beyond float range", R"({"bones": [{"name": "r", "y": 1e39}]})"},
      {"91-digit number", R"({"bones": [{"name": "r", "x": -)" + std::string(91, '9') + "}]}"},
      {"key value beyond float range", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
         {"rotate": [{"value": 4e38}]}}}}})"},
      {"curve point beyond float range", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
         {"rotate": [{"curve": [0, 1e300, 1, 1]}, {"time": 1}]}}}}})"},
      {"3.8 curve value beyond float range", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r":
         {"rotate": [{"curve": 0.5, "c2": 1e40}, {"time": 1}]}}}}})"},
      {"draw order offset that overflows",
       R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
         "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 2147483647}]}]}}})"},
      {"nested 100000 deep",
       R"({"bones": [{"name": "r"}], "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& [what, text] : cases) {
    // Capture and reader are made anew for each case, so neither an old error text nor an old log
    // line can satisfy the checks.
    LogCapture log;
    SkeletonJson reader;
    EXPECT_FALSE(reader.readSkeletonData(text)) << what;
    EXPECT_FALSE(reader.getError().empty()) << what;
    EXPECT_EQ(log.count("skeleton JSON not read"), 1u) << what;
  }
}

// A number that fits a float but not once scaled is refused by both readers alike.
TEST(SkeletonRead, NumbersThatScaleBeyondFloatRangeAreRefusedByBothReaders) {
  // 3e38 is just below the float limit of about 3.4e38; at scale 2 it becomes 6e38, which a float
  // can only hold as infinity.
  const std::string json = R"({"bones": [{"name": "r", "x": 3e38}]})";
  SkeletonJson plain;
  // The unscaled read has to succeed, since it supplies the bytes for the binary reader.
  const auto data = plain.readSkeletonData(json);
  ASSERT_TRUE(data) << plain.getError();
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
  LogCapture log;
  SkeletonJson jsonReader;
  jsonReader.setScale(2);
  EXPECT_FALSE(jsonReader.readSkeletonData(json));
  SkeletonBinary binaryReader;
  binaryReader.setScale(2);
  EXPECT_FALSE(binaryReader.readSkeletonData(bytes.data(), bytes.size()));
  // Equal texts mean that the message may not mention which format was read. The log count of 2 is
  // one line from each reader.
  EXPECT_EQ(jsonReader.getError(), binaryReader.getError());
  EXPECT_EQ(log.count("bone 'r' has a number that is not finite"), 2u);
}

TEST(SkeletonRead, OutOfRangeNumbersNameTheirKey) {
  LogCapture log;
  SkeletonJson reader;
  EXPECT_FALSE(reader.readSkeletonData(R"({"bones": [{"name": "r", "y": 1e39}]})"));
  // The message has to quote the offending key, so that a bad number can be found in a large file.
  EXPECT_NE(reader.getError().find("'y' is"), std::string::npos) << reader.getError();
  EXPECT_NE(reader.getError().find("beyond the range of a float"), std::string::npos);
}

// The same skeleton as the 3.8 editors wrote it (curves as a number with "c2".."c4", relative
// to the segment; rotations that turn the shorter way) and as 4.x writes it (absolute curves).
TEST(SkeletonRead, EditorThreeEightAndFourFormsReadTheSame) {
  // One capture and one reader serve both reads, so the counts at the end are totals over the two
  // files, and the second read must not be disturbed by the first.
  LogCapture log;
  SkeletonJson reader;
  const auto old = reader.readSkeletonData(readText(fixturePath("swing-3.8.json")));
  ASSERT_TRUE(old) << reader.getError();
  const auto current = reader.readSkeletonData(readText(fixturePath("swing-4.1.json")));
  ASSERT_TRUE(current) << reader.getError();

  const Animation& swing = *old->findAnimation("swing");
  ASSERT_EQ(swing.curves.size(), 3u);  // rotate, translate, colour; shear is skipped
  // Rotations are unwrapped while reading: from 350 to 10 is -340 the long way and +20 the short
  // way, so the second key is stored as 370. The third key stays at 370, since it continues from
  // the unwrapped value.
  const CurveTimeline& rotate = swing.curves[0];
  EXPECT_EQ(rotate.values, (std::vector<float>{350, 370, 370}));  // 350 to 10 turns +20
  // Control points are stored as absolute values whichever form the file used: 350 is the
  // segment's start value and 370 its end.
  EXPECT_EQ(rotate.curves[0].points, (std::vector<float>{0.25f, 350, 0.75f, 370}));
  EXPECT_EQ(rotate.curves[1].type, CurveType::Stepped);
  EXPECT_EQ(swing.curves[1].curves[0].points,
            (std::vector<float>{0.25f, 1, 0.25f, 9, 0.25f, -2, 0.25f, -18}));
  EXPECT_EQ(swing.curves[2].kind, TimelineKind::Rgba);

  // The version strings take part in the comparison and differ between the two files, so they are
  // levelled first; everything else has to match as read.
  old->version = current->version;
  EXPECT_TRUE(*old == *current);
  // Kinds the reader does not know are skipped, one line a kind in each read, and nothing is
  // refused.
  EXPECT_EQ(log.count("bone shear timelines"), 2u);
  // These kinds give one line over both reads, whereas bone shear gives one in each.
  for (const char* kind : {"slot twoColor timelines", "slot rgba2 timelines", "deform timelines"})
    EXPECT_EQ(log.count(kind), 1u) << kind;
  EXPECT_EQ(log.count("skeleton JSON not read"), 0u);
}

// Before 3.8 a curve was an array of four numbers relative to the segment; the file's
// version tells it from a 4.x curve of one value.
TEST(SkeletonRead, OlderArrayCurvesAreRelativeToTheirSegment) {
  const char* text = R"({"skeleton": {"spine": "3.7.94"}, "bones": [{"name": "r"}],
    "animations": {"a": {"bones": {"r": {"rotate": [
      {"angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 2, "angle": 90}]}}}}})";
  SkeletonJson reader;
  const auto data = reader.readSkeletonData(text);
  ASSERT_TRUE(data) << reader.getError();
  // The segment runs from 0 to 2 s and from 0 to 90 degrees, so the fractions become 0.25 * 2 =
  // 0.5 s, 0 * 90 = 0, 0.75 * 2 = 1.5 s and 1 * 90 = 90.
  EXPECT_EQ(data->animations[0].curves[0].curves[0].points, (std::vector<float>{0.5f, 0, 1.5f, 90}));
}

// A timeline in a form the reader does not know is left out with one log line; the rest of the
// skeleton is read.
TEST(SkeletonRead, TimelinesOfUnknownFormAreSkipped) {
  // The curve text is pasted into the JSON as it stands, so a string value needs its own quotes.
  const struct {
    const char* what;
    const char* curve;
    const char* logged;
  } cases[] = {
      {"curve of an unknown name", R"("wobbly")", "rotate timelines with curve \"wobbly\""},
      {"curve array of the wrong size", "[0, 0, 1, 1, 2]", "rotate timelines with curves of 5 numbers"},
      {"curve as an object", R"({"x": 1})", "rotate timelines with curves of another kind"},
      {"curve points not numbers", R"(["a", "b", "c", "d"])",
       "rotate timelines with curve points that are not numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The bad curve is used on two keys of one timeline while a single log line is expected, so
    // the reader may not report it for each key. The translate timeline beside it is well formed
    // and must survive.
    const std::string text = std::string(R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {
      "rotate": [{"curve": )") +
                             c.curve + R"(}, {"time": 1}, {"time": 2, "curve": )" + c.curve + R"(}],
      "translate": [{"x": 1}, {"time": 3, "x": 2}]}}}}})";
    LogCapture log;
    SkeletonJson reader;
    const auto data = reader.readSkeletonData(text);
    ASSERT_TRUE(data) << reader.getError();
    ASSERT_EQ(data->animations[0].curves.size(), 1u);
    EXPECT_EQ(data->animations[0].curves[0].kind, TimelineKind::Translate);
    // The duration comes from the last translate key at 3 s.
    EXPECT_EQ(data->animations[0].duration, 3);
    EXPECT_EQ(log.count(c.logged), 1u);
  }
}

TEST(SkeletonRead, TruncatedJsonGivesNull) {
  const std::string json = heroJson();
  // Every prefix tried stops short of the root's closing brace and so is incomplete. Cutting only
  // what follows that brace could leave a valid document.
  const std::size_t end = json.find_last_of('}');
  LogCapture quiet;
  for (std::size_t length = 0; length < end; ++length) {
    SkeletonJson reader;
    EXPECT_FALSE(reader.readSkeletonData(std::string_view(json).substr(0, length))) << length;
  }
}

// Each field boundary and each middle of a field is cut once. At length 0 the vector's pointer may
// be null, so the reader must check the size before it touches the bytes.
TEST(SkeletonRead, TruncatedBinaryAtEveryLengthGivesNull) {
  const auto data = readHero(false);
  ASSERT_TRUE(data);
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
  LogCapture quiet;
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // A copy of exactly that length, so that a read past the end is one the tools can see.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    SkeletonBinary reader;
    EXPECT_FALSE(reader.readSkeletonData(cut.data(), cut.size())) << length;
  }
  // One surplus byte is refused too: the reader must end exactly at the end of its input.
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(SkeletonBinary().readSkeletonData(longer.data(), longer.size()));
}

// Damages one byte at a time. The reader may refuse the result or accept it, but accepted data
// must pass validate(), so code that uses the data can rely on its indices and ranges.
TEST(SkeletonRead, CorruptedBinaryNeverGivesInvalidData) {
  const auto data = readHero(false);
  ASSERT_TRUE(data);
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
  LogCapture quiet;
  int rejected = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The masks invert the whole byte, its lowest bit and its highest bit: 0x05 becomes 0xfa, 0x04
    // and 0x85. The highest bit matters because in a varint it says that another byte follows.
    for (uint8_t flip : {uint8_t(0xff), uint8_t(0x01), uint8_t(0x80)}) {
      std::vector<uint8_t> bad = bytes;
      bad[i] ^= flip;
      const auto read = SkeletonBinary().readSkeletonData(bad.data(), bad.size());
      // Not every flip is detectable: a changed letter in a name can still leave a valid skeleton.
      if (!read) {
        ++rejected;
        continue;
      }
      std::string why;
      EXPECT_TRUE(read->validate(&why)) << "byte " << i << ": " << why;
    }
  }
  // Shows that the loop did reach the refusals; if every damaged file were accepted, the checks
  // above would prove little.
  EXPECT_GT(rejected, 0);
}

TEST(SkeletonRead, BinaryRejectsOtherFiles) {
  // The huge count decodes, seven bits a byte, to 4294967295, so a reader must not reserve memory
  // for it before comparing it with the bytes left. The overlong varint has ten continuation bytes
  // and an eleventh, while 64 bits need ten at most.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"wrong magic", {'T', 'S', 'K', 'X', 1, 0}},
      {"future version", {'T', 'S', 'K', 'L', 2, 0}},
      {"huge string count", {'T', 'S', 'K', 'L', 1, 0xff, 0xff, 0xff, 0xff, 0x0f}},
      {"overlong varint", {'T', 'S', 'K', 'L', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
  };
  LogCapture log;
  for (const auto& [what, bytes] : cases)
    EXPECT_FALSE(SkeletonBinary().readSkeletonData(bytes.data(), bytes.size())) << what;
  EXPECT_EQ(log.count("binary skeleton not read"), cases.size());
}

TEST(SkeletonRead, MissingRegionSkipsTheAttachment) {
  // The atlas knows only "red", and the callback supplies a blank 16 x 16 page instead of loading
  // p.png.
  auto atlas = Atlas::createFromText("p.png\nsize: 16,16\nred\n  bounds: 0,0,16,16\n",
                                     [](const std::string&) {
                                       return Texture2D::createWithImage(Image(16, 16), "p");
                                     });
  ASSERT_TRUE(atlas);
  LogCapture log;
  SkeletonJson reader(atlas);
  const auto data = reader.readSkeletonData(heroJson());
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->skins[0].find(0, "box"));      // "red" exists
  EXPECT_FALSE(data->skins[0].find(1, "hand"));    // "green" does not
  // The skin itself stays, empty, so looking it up by name still works.
  EXPECT_TRUE(data->findSkin("blue")->attachments.empty());
  EXPECT_EQ(log.count("no atlas region 'green'"), 1u);
  EXPECT_EQ(log.count("no atlas region 'blue'"), 1u);
  // "bar" has no path of its own, so its name is what gets looked up in the atlas.
  EXPECT_EQ(log.count("no atlas region 'bar'"), 1u);
}

}  // namespace
}  // namespace engine::skeleton::testing
