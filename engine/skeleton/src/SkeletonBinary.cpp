/*
 * Reads and writes skeletons in a compact binary form: magic bytes, format version, a table of
 * strings, then the body, whose text fields are numbers into that table. Decoder and Encoder must
 * handle the same fields in the same order, since nothing in the file names them. Decoder pulls
 * values through ByteReader, which throws ReadError on bad input; readSkeletonData turns that into
 * an error text and a null result. Data that decodes is validated before its attachments are tied
 * to atlas regions.
 */
#include "engine/skeleton/SkeletonBinary.h"

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::skeleton {
namespace {

constexpr const char* kTag = "SKELETON";
// Four characters without a terminating zero, so the length is passed along wherever they are
// used.
constexpr char kMagic[4] = {'T', 'S', 'K', 'L'};

// Used inside this file only: readSkeletonData catches it, so callers see a null result instead.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// --- reading ----------------------------------------------------------------------------

class ByteReader {
 public:
  // The bytes are not copied and must stay alive as long as the reader.
  ByteReader(const uint8_t* bytes, std::size_t size) : _p(bytes), _end(bytes + size) {}

  std::size_t remaining() const { return static_cast<std::size_t>(_end - _p); }

  uint8_t byte() {
    if (_p >= _end) throw ReadError("truncated");
    return *_p++;
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow. The bytes AC 02
  // give 0x2c + (2 << 7) = 300. Ten bytes are the most it accepts.
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      value |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return value;
    }
    throw ReadError("varint too long");
  }
  /// An unsigned value below `limit`.
  uint32_t index(uint64_t limit, const char* what) {
    // A limit of 0 refuses any value, so a reference into an empty list is an error.
    const uint64_t v = varint();
    if (v >= limit) throw ReadError(std::string(what) + " out of range");
    return static_cast<uint32_t>(v);
  }
  /// An element count; each element takes at least one byte, so a count beyond the bytes left
  /// is damage (and would otherwise make us reserve absurd amounts).
  std::size_t count(const char* what) {
    const uint64_t v = varint();
    if (v > remaining()) throw ReadError(std::string("bad ") + what + " count");
    return static_cast<std::size_t>(v);
  }
  int32_t signedInt() {
    const uint64_t v = varint();
    if (v > 0xffffffffu) throw ReadError("integer too large");
    const uint32_t u = static_cast<uint32_t>(v);
    // The lowest bit holds the sign, which keeps small negative numbers short: 6 gives 3, and 5
    // gives -3.
    return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
  }
  float number() {
    if (remaining() < 4) throw ReadError("truncated");
    // Put together from single bytes, lowest first, so the result does not depend on the machine's
    // byte order. 1.0 is stored as 00 00 80 3F.
    const uint32_t bits = uint32_t(_p[0]) | uint32_t(_p[1]) << 8 | uint32_t(_p[2]) << 16 |
                          uint32_t(_p[3]) << 24;
    _p += 4;
    float f;
    std::memcpy(&f, &bits, 4);
    // Infinities and NaN stop here, so they cannot spread through the bone matrices or upset the
    // search for keys.
    if (!std::isfinite(f)) throw ReadError("a number is not finite");
    return f;
  }
  Color4B color() {
    if (remaining() < 4) throw ReadError("truncated");
    const Color4B c(_p[0], _p[1], _p[2], _p[3]);
    _p += 4;
    return c;
  }
  std::string text(std::size_t length) {
    // Compared with the bytes left before the string is built, so a damaged length causes no read
    // past the end.
    if (length > remaining()) throw ReadError("truncated string");
    std::string s(reinterpret_cast<const char*>(_p), length);
    _p += length;
    return s;
  }
  // A file shorter than n bytes gets the same error as one with the wrong start.
  void expect(const char* bytes, std::size_t n) {
    if (remaining() < n || std::memcmp(_p, bytes, n) != 0) throw ReadError("not a skeleton file");
    _p += n;
  }

 private:
  const uint8_t* _p;
  const uint8_t* _end;
};

class Decoder {
 public:
  // The scale is applied to lengths and positions as they are read; angles, scale factors and
  // colours stay as stored.
  Decoder(const uint8_t* bytes, std::size_t size, float scale) : _in(bytes, size), _scale(scale) {}

  std::unique_ptr<SkeletonData> read() {
    _in.expect(kMagic, 4);
    const uint64_t version = _in.varint();
    // There is no conversion from other versions: the number has to match exactly.
    if (version != SkeletonBinary::kFormatVersion)
      throw ReadError("format version " + std::to_string(version) + " is not supported");
    const std::size_t strings = _in.count("string");
    // The inner count reads the string's length, the outer call then takes that many bytes.
    for (std::size_t i = 0; i < strings; ++i) _strings.push_back(_in.text(_in.count("byte")));

    auto data = std::make_unique<SkeletonData>();
    data->version = str();
    data->x = _in.number() * _scale;
    data->y = _in.number() * _scale;
    data->width = _in.number() * _scale;
    data->height = _in.number() * _scale;

    const std::size_t bones = _in.count("bone");
    for (std::size_t i = 0; i < bones; ++i) {
      BoneData b;
      b.name = str();
      // Stored as parent + 1, so 0 is a root. The limit lets bone i name only earlier bones: for
      // bone 2 the values 0, 1 and 2 give -1, 0 and 1. Skeleton::updateWorldTransform depends on
      // this order.
      b.parent = static_cast<int>(_in.index(i + 1, "parent bone")) - 1;
      b.length = _in.number() * _scale;
      b.x = _in.number() * _scale;
      b.y = _in.number() * _scale;
      b.rotation = _in.number();
      b.scaleX = _in.number();
      b.scaleY = _in.number();
      b.shearX = _in.number();
      b.shearY = _in.number();
      data->bones.push_back(std::move(b));
    }
    const std::size_t slots = _in.count("slot");
    for (std::size_t i = 0; i < slots; ++i) {
      SlotData s;
      s.name = str();
      s.bone = static_cast<int>(_in.index(bones, "slot bone"));
      s.color = _in.color();
      s.attachment = str();
      // Two values exist, 0 and 1. Checking before the cast keeps the enum within its known
      // values, as for the timeline kind and curve type below.
      s.blend = static_cast<SlotBlend>(_in.index(2, "blend mode"));
      data->slots.push_back(std::move(s));
    }
    const std::size_t skins = _in.count("skin");
    for (std::size_t i = 0; i < skins; ++i) {
      Skin skin;
      skin.name = str();
      const std::size_t attachments = _in.count("attachment");
      for (std::size_t k = 0; k < attachments; ++k) {
        const int slot = static_cast<int>(_in.index(slots, "attachment slot"));
        const std::string key = str();
        RegionAttachment r;
        r.name = str();
        r.path = str();
        r.x = _in.number() * _scale;
        r.y = _in.number() * _scale;
        r.rotation = _in.number();
        r.scaleX = _in.number();
        r.scaleY = _in.number();
        r.width = _in.number() * _scale;
        r.height = _in.number() * _scale;
        r.color = _in.color();
        // A second attachment with the same slot and key replaces the first.
        skin.attachments[{slot, key}] = std::move(r);
      }
      data->skins.push_back(std::move(skin));
    }
    const std::size_t events = _in.count("event");
    for (std::size_t i = 0; i < events; ++i) {
      EventData e;
      e.name = str();
      e.intValue = _in.signedInt();
      e.floatValue = _in.number();
      e.stringValue = str();
      data->events.push_back(std::move(e));
    }
    const std::size_t animations = _in.count("animation");
    // Animations come last because their timelines are checked against the bones, slots and events
    // already read.
    for (std::size_t i = 0; i < animations; ++i) data->animations.push_back(readAnimation(*data));
    // Leftover bytes mean that reader and file disagree about the layout, so the file is refused.
    if (_in.remaining() != 0) throw ReadError("bytes after the end");
    return data;
  }

 private:
  std::string str() {
    // 0 stands for the empty string and n for table entry n - 1, hence the limit of one more than
    // the table size.
    const uint32_t i = _in.index(_strings.size() + 1, "string reference");
    return i == 0 ? std::string() : _strings[i - 1];
  }

  Animation readAnimation(const SkeletonData& data) {
    Animation a;
    a.name = str();
    const std::size_t curves = _in.count("timeline");
    for (std::size_t i = 0; i < curves; ++i) {
      CurveTimeline t;
      t.kind = static_cast<TimelineKind>(_in.index(5, "timeline kind"));
      // The kind decides which list the target indexes, so it has to be read first.
      const std::size_t targets = isBoneTimeline(t.kind) ? data.bones.size() : data.slots.size();
      t.target = static_cast<int>(_in.index(targets, "timeline target"));
      const int n = valueCountOf(t.kind);
      // Translate keys are lengths and follow the skeleton's scale; rotation, scale and colour
      // keys do not.
      const float valueScale = t.kind == TimelineKind::Translate ? _scale : 1.0f;
      const std::size_t frames = _in.count("frame");
      for (std::size_t f = 0; f < frames; ++f) {
        t.times.push_back(_in.number());
        // Values lie flat, n per frame, so value k of frame f is at f * n + k.
        for (int k = 0; k < n; ++k) t.values.push_back(_in.number() * valueScale);
        Curve c;
        c.type = static_cast<CurveType>(_in.index(3, "curve type"));
        // Each value has four curve numbers. Those at odd places are in the value's own units and
        // take its scale; those at even places are read unscaled. With n = 2 there are eight, and
        // 1, 3, 5 and 7 are scaled.
        if (c.type == CurveType::Bezier)
          for (int k = 0; k < 4 * n; ++k) c.points.push_back(k % 2 == 1 ? _in.number() * valueScale : _in.number());
        t.curves.push_back(std::move(c));
      }
      a.curves.push_back(std::move(t));
    }
    const std::size_t attachments = _in.count("attachment timeline");
    for (std::size_t i = 0; i < attachments; ++i) {
      AttachmentTimeline t;
      t.slot = static_cast<int>(_in.index(data.slots.size(), "attachment timeline slot"));
      const std::size_t frames = _in.count("frame");
      for (std::size_t f = 0; f < frames; ++f) {
        t.times.push_back(_in.number());
        t.names.push_back(str());
      }
      a.attachments.push_back(std::move(t));
    }
    const std::size_t orders = _in.count("draw order key");
    for (std::size_t i = 0; i < orders; ++i) {
      a.drawOrder.times.push_back(_in.number());
      // A count of 0 is allowed; applyAnimation takes an empty list as the setup order.
      const std::size_t n = _in.count("draw order slot");
      std::vector<int> order;
      for (std::size_t k = 0; k < n; ++k)
        order.push_back(static_cast<int>(_in.index(data.slots.size(), "draw order slot")));
      a.drawOrder.orders.push_back(std::move(order));
    }
    const std::size_t keys = _in.count("event key");
    for (std::size_t i = 0; i < keys; ++i) {
      EventKey k;
      k.time = _in.number();
      k.event = static_cast<int>(_in.index(data.events.size(), "event"));
      k.intValue = _in.signedInt();
      k.floatValue = _in.number();
      k.stringValue = str();
      a.events.push_back(std::move(k));
    }
    // Needs the finished timelines, so it comes after the last key.
    a.computeDuration();
    return a;
  }

  ByteReader _in;
  float _scale;
  std::vector<std::string> _strings;
};

// --- writing ----------------------------------------------------------------------------

class Encoder {
 public:
  // Strings gather in _table while the body is written, and the table is not cleared afterwards,
  // so one Encoder serves one skeleton.
  std::vector<uint8_t> encode(const SkeletonData& data) {
    str(data.version);
    number(data.x), number(data.y), number(data.width), number(data.height);
    varint(data.bones.size());
    for (const BoneData& b : data.bones) {
      str(b.name);
      varint(static_cast<uint64_t>(b.parent + 1));
      // The order of this list is the file layout and must match the order in which Decoder::read
      // fills BoneData.
      for (float f : {b.length, b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY}) number(f);
    }
    varint(data.slots.size());
    for (const SlotData& s : data.slots) {
      str(s.name);
      varint(static_cast<uint64_t>(s.bone));
      color(s.color);
      str(s.attachment);
      varint(static_cast<uint64_t>(s.blend));
    }
    varint(data.skins.size());
    for (const Skin& skin : data.skins) {
      str(skin.name);
      varint(skin.attachments.size());
      for (const auto& [key, r] : skin.attachments) {
        varint(static_cast<uint64_t>(key.first));
        str(key.second);
        str(r.name);
        str(r.path);
        for (float f : {r.x, r.y, r.rotation, r.scaleX, r.scaleY, r.width, r.height}) number(f);
        color(r.color);
      }
    }
    varint(data.events.size());
    for (const EventData& e : data.events) {
      str(e.name);
      signedInt(e.intValue);
      number(e.floatValue);
      str(e.stringValue);
    }
    varint(data.animations.size());
    for (const Animation& a : data.animations) writeAnimation(a);

    // The string table goes first, so the body is written before the header.
    std::vector<uint8_t> body;
    // After the swap _body is empty and takes the header, while `body` keeps what was written so
    // far. By now the table is complete, because writing the body has met each string.
    std::swap(body, _body);
    _body.assign(kMagic, kMagic + 4);
    varint(SkeletonBinary::kFormatVersion);
    varint(_table.size());
    for (const std::string& s : _table) {
      varint(s.size());
      _body.insert(_body.end(), s.begin(), s.end());
    }
    _body.insert(_body.end(), body.begin(), body.end());
    // A member is not moved by a plain return, so without std::move the whole buffer would be
    // copied.
    return std::move(_body);
  }

 private:
  void writeAnimation(const Animation& a) {
    str(a.name);
    varint(a.curves.size());
    for (const CurveTimeline& t : a.curves) {
      varint(static_cast<uint64_t>(t.kind));
      varint(static_cast<uint64_t>(t.target));
      varint(t.times.size());
      const std::size_t n = static_cast<std::size_t>(valueCountOf(t.kind));
      for (std::size_t f = 0; f < t.times.size(); ++f) {
        number(t.times[f]);
        // Relies on `values` holding n numbers and `curves` one entry for each time.
        for (std::size_t k = 0; k < n; ++k) number(t.values[f * n + k]);
        varint(static_cast<uint64_t>(t.curves[f].type));
        // The number of points is not stored. The reader expects 4 * n, so a Bezier curve with
        // another count would shift everything after it.
        if (t.curves[f].type == CurveType::Bezier)
          for (float p : t.curves[f].points) number(p);
      }
    }
    varint(a.attachments.size());
    for (const AttachmentTimeline& t : a.attachments) {
      varint(static_cast<uint64_t>(t.slot));
      varint(t.times.size());
      for (std::size_t f = 0; f < t.times.size(); ++f) {
        number(t.times[f]);
        str(t.names[f]);
      }
    }
    varint(a.drawOrder.times.size());
    for (std::size_t f = 0; f < a.drawOrder.times.size(); ++f) {
      number(a.drawOrder.times[f]);
      varint(a.drawOrder.orders[f].size());
      for (int s : a.drawOrder.orders[f]) varint(static_cast<uint64_t>(s));
    }
    varint(a.events.size());
    for (const EventKey& k : a.events) {
      number(k.time);
      varint(static_cast<uint64_t>(k.event));
      signedInt(k.intValue);
      number(k.floatValue);
      str(k.stringValue);
    }
  }

  // The do loop makes sure that 0 still writes one byte. 300 leaves 0x2c with the top bit set,
  // then 2.
  void varint(uint64_t v) {
    do {
      uint8_t b = v & 0x7f;
      v >>= 7;
      if (v) b |= 0x80;
      _body.push_back(b);
    } while (v);
  }
  void signedInt(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    // The mirror of ByteReader::signedInt: 3 becomes 6 and -3 becomes 5. Shifting the unsigned
    // copy avoids shifting a negative number.
    varint((u << 1) ^ (v < 0 ? 0xffffffffu : 0u));
  }
  void number(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // Lowest byte first, whatever the machine's own order, as ByteReader::number expects.
    for (int i = 0; i < 4; ++i) _body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void color(const Color4B& c) {
    for (uint8_t v : {c.r, c.g, c.b, c.a}) _body.push_back(v);
  }
  void str(const std::string& s) {
    if (s.empty()) return varint(0);
    // emplace leaves an existing entry alone, so a repeated string gets its old index and is
    // stored once. The first string met is written as 1, since 0 is taken by the empty one.
    auto [it, added] = _index.emplace(s, _table.size());
    if (added) _table.push_back(s);
    varint(it->second + 1);
  }

  std::vector<uint8_t> _body;
  std::vector<std::string> _table;
  // Finds a string's place in _table; the two must grow together, or references would name the
  // wrong text.
  std::map<std::string, std::size_t> _index;
};

}  // namespace

std::unique_ptr<SkeletonData> SkeletonBinary::readSkeletonData(const uint8_t* bytes, std::size_t size) {
  _error.clear();
  std::unique_ptr<SkeletonData> data;
  try {
    // A null pointer with size 0 passes this test and then fails on the magic bytes.
    if (!bytes && size) throw ReadError("no bytes");
    data = Decoder(bytes, size, _scale).read();
    // Decoding checks single values; validate judges the finished data and puts its reason into
    // _error.
    if (!data->validate(&_error)) data.reset();
  } catch (const ReadError& error) {
    _error = error.what();
  }
  if (!data) {
    ENGINE_LOG_ERROR(kTag, "binary skeleton not read: %s", _error.c_str());
    return nullptr;
  }
  // Done only for data that passed validation.
  data->resolveRegions(_atlas);
  return data;
}

std::unique_ptr<SkeletonData> SkeletonBinary::readSkeletonDataFile(const std::string& path) {
  const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
  // A missing file and an empty one look the same here and give the same error.
  if (bytes.empty()) {
    _error = "cannot read '" + path + "'";
    ENGINE_LOG_ERROR(kTag, "skeleton file '%s' could not be read", path.c_str());
    return nullptr;
  }
  return readSkeletonData(bytes.data(), bytes.size());
}

// Lengths are written as they stand in the data. A skeleton read with a scale of 2 and written
// again already holds doubled lengths, so it should be read back with a scale of 1.
std::vector<uint8_t> SkeletonBinary::write(const SkeletonData& data) {
  return Encoder().encode(data);
}

}  // namespace engine::skeleton
