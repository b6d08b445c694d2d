// Checks the generated resource tree against the manifest: every file exists under every
// set, loads with the libraries the game uses, and generation is repeatable byte for byte.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the result holds the file's exact bytes and can be compared between
// runs. A file that cannot be opened gives an empty string instead of an error; callers notice it
// through a JSON parse error, a size check or an atlas without pages.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Manifest {
  rapidjson::Document doc;
  // Parse copies the strings it needs into the document, so text may go away when the constructor
  // ends. A parse error is kept in doc and checked by the first test.
  Manifest() {
    const std::string text = readFile(ASSETGEN_MANIFEST_PATH);
    doc.Parse(text.c_str());
  }
  // The key must name an array of strings in the manifest, because RapidJSON asserts on a missing
  // member or a wrong type.
  std::vector<std::string> strings(const char* key) const {
    std::vector<std::string> v;
    for (const auto& e : doc[key].GetArray()) v.emplace_back(e.GetString());
    return v;
  }
};

// The manifest is parsed on the first call and kept until the program ends, so references into its
// arrays stay valid throughout the tests.
const Manifest& manifest() {
  static Manifest m;
  return m;
}

// Without the environment variable the path is relative, so the tests then have to run from the
// folder that holds the resource tree.
fs::path resources() {
  const char* r = std::getenv("TARVIX_RESOURCES");
  return r ? fs::path(r) : fs::path("resources");
}

struct SetInfo {
  std::string root;
  double scale;
};

// Keeps the manifest's order, which matters: the image test measures the other sets against the
// last entry, and the defeat test reads from the first.
std::vector<SetInfo> sets() {
  std::vector<SetInfo> v;
  for (const auto& s : manifest().doc["sets"].GetArray()) v.push_back({s["root"].GetString(), s["scale"].GetDouble()});
  return v;
}

// Owns one loaded surface and frees it at the end of the scope, also when a failed ASSERT returns
// from the test early. A file that does not load leaves s null, so tests check it before reading
// the size.
struct SurfaceHandle {
  SDL_Surface* s;
  explicit SurfaceHandle(const fs::path& p) : s(IMG_Load(p.c_str())) {}
  ~SurfaceHandle() { if (s) SDL_FreeSurface(s); }
};

class Resources : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The outcome of opening the mixer is stored, not
  // asserted, so a machine without audio fails the sound test alone and the file checks still run.
  static void SetUpTestSuite() {
    SDL_Init(SDL_INIT_AUDIO);
    IMG_Init(IMG_INIT_PNG);
    // SDL_mixer converts what it loads to this format. The sound test relies on the 16-bit samples
    // when it reads a chunk as Sint16.
    audioOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
  }
  // Teardown runs in reverse order: the mixer is closed while SDL's audio is still up, and only if
  // it was opened.
  static void TearDownTestSuite() {
    if (audioOpen) Mix_CloseAudio();
    IMG_Quit();
    SDL_Quit();
  }
  static inline bool audioOpen = false;
};

TEST_F(Resources, ManifestListsTheWholeGame) {
  const auto& d = manifest().doc;
  // Stops here on a parse error, since the lookups below need a document with these members.
  ASSERT_FALSE(d.HasParseError());
  EXPECT_EQ(d["images"].Size(), 106u);
  EXPECT_EQ(d["knives"].Size(), 144u);
  EXPECT_EQ(d["sounds"].Size(), 161u);
  EXPECT_EQ(d["fonts"].Size(), 3u);
  EXPECT_EQ(d["skeletons"].Size(), 15u);
  EXPECT_EQ(d["targets"].Size(), 46u);
  // Counts animations over the whole list of skeletons, so moving one from one skeleton to another
  // keeps the total.
  size_t animations = 0;
  for (const auto& s : d["skeletons"].GetArray()) animations += s["animations"].Size();
  EXPECT_EQ(animations, 83u);
}

TEST_F(Resources, EveryImageLoadsInEverySetAtItsScale) {
  std::vector<std::string> images = manifest().strings("images");
  for (const auto& k : manifest().doc["knives"].GetArray()) {
    images.emplace_back(k["image"].GetString());
    images.emplace_back(k["shadow"].GetString());
  }
  for (const auto& img : images) {
    // Collects the width of one image in each set, keyed by the set's root, and compares them once
    // the last set has been loaded.
    std::map<std::string, int> widths;
    for (const auto& set : sets()) {
      SurfaceHandle s(resources() / set.root / img);
      ASSERT_NE(s.s, nullptr) << set.root << "/" << img << ": " << IMG_GetError();
      EXPECT_GT(s.s->w, 0);
      widths[set.root] = s.s->w;
    }
    // Each set is the same drawing at its own scale (within rounding).
    const auto all = sets();
    for (const auto& set : all) {
      // The last set is the reference. If its scale were 1 and its image 200 pixels wide, a set of
      // scale 0.5 would expect 100, and 99 to 101 would pass.
      const double expected = widths[all.back().root] * set.scale / all.back().scale;
      EXPECT_NEAR(widths[set.root], expected, 1.0) << img << " in " << set.root;
    }
  }
}

TEST_F(Resources, KnifeSilhouettesMatchTheirKnivesAndAreWhite) {
  for (const auto& set : sets()) {
    for (const auto& k : manifest().doc["knives"].GetArray()) {
      SurfaceHandle knife(resources() / set.root / k["image"].GetString());
      SurfaceHandle shadow(resources() / set.root / k["shadow"].GetString());
      ASSERT_TRUE(knife.s && shadow.s) << k["image"].GetString();
      EXPECT_EQ(knife.s->w, shadow.s->w);
      EXPECT_EQ(knife.s->h, shadow.s->h);
      // Strictly more than twice as tall as wide: a knife 100 pixels wide needs a height of at
      // least 201.
      EXPECT_GT(knife.s->h, knife.s->w * 2) << "knives are tall, tip up";
      // RGBA32 puts the bytes in the order R, G, B, A on either endianness, so index 3 below is
      // alpha whatever format the PNG was loaded in.
      SDL_Surface* a = SDL_ConvertSurfaceFormat(knife.s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_Surface* b = SDL_ConvertSurfaceFormat(shadow.s, SDL_PIXELFORMAT_RGBA32, 0);
      ASSERT_TRUE(a && b);
      long covered = 0, mismatched = 0, coloured = 0;
      for (int y = 0; y < a->h; ++y) {
        // Rows are stepped by pitch because a surface may pad its rows beyond four bytes per
        // pixel.
        const Uint8* pa = static_cast<Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* pb = static_cast<Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
          const Uint8* ka = pa + 4 * x;
          const Uint8* kb = pb + 4 * x;
          if (ka[3] > 0) ++covered;
          // The outline is compared through alpha. A difference of one step out of 255 is accepted
          // as rounding; two steps count as a mismatch.
          if (std::abs(int(ka[3]) - int(kb[3])) > 1) ++mismatched;
          // Colour is judged only where the silhouette's alpha is above 8, so the colour stored
          // under nearly transparent pixels does not matter.
          if (kb[3] > 8 && (kb[0] < 250 || kb[1] < 250 || kb[2] < 250)) ++coloured;
        }
      }
      // The area is taken before the surfaces are freed, as the checks below still need it. For a
      // 60 by 200 image it is 12000, so more than 1200 pixels must be covered.
      const int area = a->w * a->h;
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
      EXPECT_GT(covered, area / 10) << k["image"].GetString() << " is nearly empty";
      EXPECT_EQ(mismatched, 0) << k["shadow"].GetString() << " differs in outline";
      EXPECT_EQ(coloured, 0) << k["shadow"].GetString() << " is not white";
    }
  }
}

TEST_F(Resources, EverySoundDecodes) {
  ASSERT_TRUE(audioOpen) << Mix_GetError();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on another rate or channel count than was asked for, so the duration is
  // worked out from what was really opened.
  Mix_QuerySpec(&freq, &format, &channels);
  // alen counts bytes after conversion. At 44100 Hz, mono, 16 bits, one second is 88200 bytes, and
  // a chunk of 44100 bytes lasts 0.5 s.
  const double bytesPerSecond = freq * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  for (const auto& set : sets())
    for (const auto& snd : manifest().strings("sounds")) {
      const fs::path p = resources() / set.root / snd;
      Mix_Chunk* c = Mix_LoadWAV(p.c_str());
      ASSERT_NE(c, nullptr) << p << ": " << Mix_GetError();
      const double seconds = c->alen / bytesPerSecond;
      // The search string has to be spelled as the resource name is. The timer is a long sound
      // with its own limits, 7 to 9 s, where the others must last 0.04 to 1.8 s.
      const bool timer = snd.find("ev_conitinue_timer") != std::string::npos;
      EXPECT_GE(seconds, timer ? 7.0 : 0.04) << snd;
      EXPECT_LE(seconds, timer ? 9.0 : 1.8) << snd;
      // Not silent. The quiet UI ticks peak near -15 dB re full scale (their level is checked
      // by the mix test); -18 dB is far above anything that could pass for silence.
      int peak = 0;
      const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
      // Each sample is two bytes, hence alen / 2. Widening to int before abs lets -32768 become
      // 32768, which a Sint16 could not hold.
      for (Uint32 i = 0; i < c->alen / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
      EXPECT_GT(peak, 4000) << snd;
      Mix_FreeChunk(c);
    }
}

TEST_F(Resources, FontsAreFontFiles) {
  for (const auto& set : sets())
    for (const auto& f : manifest().strings("fonts")) {
      const std::string bytes = readFile(resources() / set.root / f);
      // Checked with ASSERT so that an absent font, read as an empty string, stops here and does
      // not go on to the signature.
      ASSERT_GE(bytes.size(), 1000u) << f;
      const std::string magic = bytes.substr(0, 4);
      // The length 4 is given explicitly because the signature begins with a zero byte; without it
      // the string would end there and be empty.
      EXPECT_TRUE(magic == "OTTO" || magic == std::string("\0\1\0\0", 4) || magic == "true") << f;
    }
}

// One atlas file: its pages and regions (pixel sizes).
struct Atlas {
  // In file order. Index 0 is the first page, which the target skin test treats as the shared one.
  std::vector<std::string> pages;
  std::map<std::string, std::pair<int, int>> regions;
  std::map<std::string, std::size_t> pageOf;  // region -> index in pages
};

// Walks the text line by line. The first line after a blank one, or at the start, names a page.
// After that an unindented line without a colon names a region, and its indented bounds line gives
// the size. Unindented lines with a colon, such as a page's size, are passed over. An empty or
// absent file gives an atlas without pages.
Atlas readAtlas(const fs::path& p) {
  Atlas a;
  std::istringstream in(readFile(p));
  std::string line, region;
  bool expectPage = true;
  while (std::getline(in, line)) {
    if (line.empty()) {
      expectPage = true;
      continue;
    }
    if (expectPage) {
      a.pages.push_back(line);
      expectPage = false;
      continue;
    }
    if (line.rfind("  bounds:", 0) == 0) {
      int x, y, w, h;
      // x and y are read just to get at the width and height. "  bounds: 2,2,64,128" records 64 by
      // 128 for the region named last.
      if (std::sscanf(line.c_str(), "  bounds: %d,%d,%d,%d", &x, &y, &w, &h) == 4) {
        a.regions[region] = {w, h};
        // The page named last is the one the region belongs to, so its index is the current count
        // less one.
        a.pageOf[region] = a.pages.size() - 1;
      }
    } else if (line[0] != ' ' && line.find(':') == std::string::npos) {
      region = line;
    }
  }
  return a;
}

TEST_F(Resources, SkeletonsCarryEveryNameTheGameUses) {
  for (const auto& set : sets())
    for (const auto& entry : manifest().doc["skeletons"].GetArray()) {
      const std::string dir = entry["dir"].GetString(), name = entry["name"].GetString();
      // The manifest's dir must end with a slash, since the file name is appended to it directly.
      const fs::path json = resources() / set.root / (dir + name + ".json");
      rapidjson::Document d;
      d.Parse(readFile(json).c_str());
      ASSERT_FALSE(d.HasParseError()) << json;
#ifdef ASSETGEN_EXPECT_SKEL
      EXPECT_TRUE(fs::file_size(resources() / set.root / (dir + name + ".skel")) > 0) << name << ".skel";
#endif
      ASSERT_TRUE(d.HasMember("bones") && d.HasMember("slots") && d.HasMember("skins")) << json;
      std::set<std::string> skins, animations(d.HasMember("animations") ? std::set<std::string>{} : std::set<std::string>{});
      for (const auto& s : d["skins"].GetArray()) skins.insert(s["name"].GetString());
      EXPECT_TRUE(skins.count("default")) << json;
      for (const auto& s : entry["skins"].GetArray()) EXPECT_TRUE(skins.count(s.GetString())) << json << " skin " << s.GetString();
      for (const auto& a : entry["animations"].GetArray()) {
        ASSERT_TRUE(d["animations"].HasMember(a.GetString())) << json << " animation " << a.GetString();
      }
      for (const auto& e : entry["events"].GetArray()) EXPECT_TRUE(d["events"].HasMember(e.GetString())) << json;
      // Every region an attachment names is in each atlas, at that atlas's scale.
      std::map<std::string, std::pair<double, double>> needed;
      for (const auto& s : d["skins"].GetArray())
        for (const auto& slot : s["attachments"].GetObject())
          for (const auto& att : slot.value.GetObject()) {
            // An attachment without a path of its own uses its name as the region name.
            const std::string path = att.value.HasMember("path") ? att.value["path"].GetString() : att.name.GetString();
            needed[path] = {att.value["width"].GetDouble(), att.value["height"].GetDouble()};
          }
      for (const auto& ad : manifest().doc["atlasDirs"].GetArray()) {
        const fs::path atlasPath = resources() / set.root / (dir + ad["dir"].GetString() + "/" + name + ".atlas");
        const Atlas atlas = readAtlas(atlasPath);
        // Also catches an atlas file that is absent, since it reads as empty text.
        ASSERT_FALSE(atlas.pages.empty()) << atlasPath;
        for (const auto& page : atlas.pages) {
          // Page names are relative to the folder of the atlas, not to the resource root.
          SurfaceHandle s(atlasPath.parent_path() / page);
          EXPECT_NE(s.s, nullptr) << atlasPath << " page " << page;
        }
        // This is the scale of the atlas folder, not of the resource set. An attachment 200 wide
        // at scale 0.5 needs a region 100 wide, give or take 1.
        const double scale = ad["scale"].GetDouble();
        for (const auto& [region, size] : needed) {
          auto it = atlas.regions.find(region);
          ASSERT_NE(it, atlas.regions.end()) << atlasPath << " lacks " << region;
          EXPECT_NEAR(it->second.first, size.first * scale, 1.0) << region;
          EXPECT_NEAR(it->second.second, size.second * scale, 1.0) << region;
        }
      }
    }
}

// A stage shows one target skin, so the target's atlas must let it load only what that skin
// draws: the first page (parts several skins share) and pages no other skin draws from.
TEST_F(Resources, EachTargetSkinDrawsFromTheSharedPageAndItsOwnPages) {
  const std::string dir = "spine/target/", name = "trunk_brake";
  for (const auto& set : sets()) {
    rapidjson::Document d;
    d.Parse(readFile(resources() / set.root / (dir + name + ".json")).c_str());
    ASSERT_FALSE(d.HasParseError());
    for (const auto& ad : manifest().doc["atlasDirs"].GetArray()) {
      const fs::path atlasPath = resources() / set.root / (dir + ad["dir"].GetString() + "/" + name + ".atlas");
      const Atlas atlas = readAtlas(atlasPath);
      if (atlas.pages.size() < 2) continue;  // one page holds everything
      std::map<std::size_t, std::string> ownerOf;  // page other than the first -> the skin drawing from it
      int skins = 0;
      for (const auto& skin : d["skins"].GetArray()) {
        const std::string skinName = skin["name"].GetString();
        for (const auto& slot : skin["attachments"].GetObject())
          for (const auto& att : slot.value.GetObject()) {
            const std::string region = att.value.HasMember("path") ? att.value["path"].GetString() : att.name.GetString();
            // Has to stop the test when the region is missing, because at() below would throw.
            ASSERT_TRUE(atlas.pageOf.count(region)) << atlasPath << " lacks " << region;
            const std::size_t page = atlas.pageOf.at(region);
            if (page == 0) continue;
            EXPECT_NE(skinName, "default") << atlasPath << ": the default skin's " << region << " is not on the first page";
            // emplace leaves an existing entry alone and returns it, so the first skin to draw
            // from a page becomes its owner. If another skin reaches the same page later, owner
            // still names the first one and the check fails.
            const auto [owner, fresh] = ownerOf.emplace(page, skinName);
            EXPECT_EQ(owner->second, skinName) << atlasPath << " page " << atlas.pages[page] << " is drawn by two skins";
          }
        ++skins;
      }
      // The count includes the default skin, which must stay on the first page. With a default and
      // five others, at least five further pages must have an owner.
      EXPECT_GE(ownerOf.size(), std::size_t(skins - 1)) << atlasPath << ": every skin has a page of its own";
    }
  }
}

// Events the boss-defeat code reacts to come once each, in order, inside the animation.
TEST_F(Resources, DefeatEventsComeInOrderAndOnlyInTheDefeatAnimations) {
  const fs::path json = resources() / sets().front().root / "spine/boss_prepare/bos_fight.json";
  rapidjson::Document d;
  d.Parse(readFile(json).c_str());
  ASSERT_FALSE(d.HasParseError());
  for (const auto& a : d["animations"].GetObject()) {
    const std::string name = a.name.GetString();
    const bool defeat = name == "bos_defited" || name == "bos_defited_rare" || name == "bos_defited_legendary";
    std::vector<std::string> events;
    std::vector<double> times;
    if (a.value.HasMember("events"))
      for (const auto& e : a.value["events"].GetArray()) {
        events.emplace_back(e["name"].GetString());
        times.push_back(e["time"].GetDouble());
      }
    // Animations other than the three defeats must carry no events at all.
    if (!defeat) {
      EXPECT_TRUE(events.empty()) << name;
      continue;
    }
    // Fixes both the number and the order of the events, so the indexes 0 to 2 below exist.
    ASSERT_EQ(events, (std::vector<std::string>{"show_xp", "load_xp", "fade"})) << name;
    EXPECT_LT(times[0], times[1]);
    EXPECT_GT(times[2] - times[1], 1.5) << "time for the fill and a double-XP round";
  }
}

// Runs the generator into a folder and returns every file with its bytes.
std::map<std::string, std::string> generate(const fs::path& out, const std::string& args) {
  // Files left by an earlier run would otherwise be counted as output of this one.
  fs::remove_all(out);
  const std::string cmd = std::string(ASSETGEN_BIN) + " --manifest " + ASSETGEN_MANIFEST_PATH + " --out " +
                          out.string() + " " + args + " > /dev/null";
  // EXPECT is used because ASSERT can only return from a void function, and this one returns the
  // files.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::map<std::string, std::string> files;
  // The keys are paths relative to out, so runs into different folders can be matched by name.
  for (const auto& e : fs::recursive_directory_iterator(out))
    if (e.is_regular_file()) files[fs::relative(e.path(), out).string()] = readFile(e.path());
  return files;
}

TEST_F(Resources, GenerationIsRepeatableByteForByte) {
  const char* tmp = std::getenv("TARVIX_TEST_OUTPUT");
  const fs::path base = fs::path(tmp ? tmp : "/tmp") / "assetgen-repeat";
  // The smallest set keeps this quick; every family is in it, skeleton atlases at all scales.
  const auto first = generate(base / "a", "--sets SD --threads 2");
  // The thread count differs from the first run, so output that depends on how work is shared
  // between threads shows up as a difference.
  const auto second = generate(base / "b", "--sets SD --threads 3");
  ASSERT_GT(first.size(), 600u);
  // Equal counts, together with each name of the first run being found in the second, mean that
  // both runs wrote the same set of files.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto it = second.find(name);
    ASSERT_NE(it, second.end()) << name;
    // Comparing inside EXPECT_TRUE keeps the raw file bytes out of the failure message.
    EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
  }
  // And the build's own tree is what this generator writes.
  for (const auto& [name, bytes] : first)
    EXPECT_TRUE(readFile(resources() / name) == bytes) << name << " in the build tree is stale";
  fs::remove_all(base);
}

}  // namespace
