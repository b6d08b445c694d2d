/*
 * Parses the JSON manifest into plain structs and finds targets by skin. loadManifest reads the
 * whole text, then fills one list after another through str, strings and array, which turn a
 * missing or wrongly typed member into an empty value. Structured lists are appended to and the
 * plain string lists replaced, so the caller should pass a fresh Manifest.
 */
#include "Manifest.hpp"

#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

// Reads what follows the last underscore: "target_12" gives 12, a skin without an underscore -1,
// and one with no digits there 0.
int TargetEntry::number() const {
  const auto pos = skin.rfind('_');
  return pos == std::string::npos ? -1 : std::atoi(skin.c_str() + pos + 1);
}

// Linear search, first match wins. The pointer leads into targets, so it dies when that vector
// grows or the Manifest goes away.
const TargetEntry* Manifest::target(const std::string& skin) const {
  for (const auto& t : targets)
    if (t.skin == skin) return &t;
  return nullptr;
}

namespace {

std::string str(const rapidjson::Value& v, const char* key) {
  auto it = v.FindMember(key);
  return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// Elements that are not strings are skipped, so positions in the result can differ from those in
// the JSON.
std::vector<std::string> strings(const rapidjson::Value& v, const char* key) {
  std::vector<std::string> out;
  auto it = v.FindMember(key);
  if (it == v.MemberEnd() || !it->value.IsArray()) return out;
  for (const auto& e : it->value.GetArray())
    if (e.IsString()) out.emplace_back(e.GetString());
  return out;
}

// The result points into the parsed document and is good only while that lives; null makes the
// caller skip the section.
const rapidjson::Value* array(const rapidjson::Value& v, const char* key) {
  auto it = v.FindMember(key);
  return it != v.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

}  // namespace

bool loadManifest(const std::string& path, Manifest& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "assetgen: cannot read manifest %s\n", path.c_str());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  rapidjson::Document d;
  d.Parse(ss.str().c_str());
  if (d.HasParseError() || !d.IsObject()) {
    std::fprintf(stderr, "assetgen: manifest %s is not valid JSON\n", path.c_str());
    return false;
  }
  if (d.HasMember("referenceWidth") && d["referenceWidth"].IsNumber())
    out.referenceWidth = d["referenceWidth"].GetDouble();
  // A missing scale means 1.0; one that is present has to be a number.
  if (auto* a = array(d, "sets"))
    for (const auto& e : a->GetArray())
      out.sets.push_back({str(e, "root"), e.HasMember("scale") ? e["scale"].GetDouble() : 1.0});
  if (auto* a = array(d, "atlasDirs"))
    for (const auto& e : a->GetArray())
      out.atlasDirs.push_back({str(e, "dir"), e.HasMember("scale") ? e["scale"].GetDouble() : 1.0});
  out.images = strings(d, "images");
  out.fonts = strings(d, "fonts");
  out.sounds = strings(d, "sounds");
  if (auto* a = array(d, "knives"))
    for (const auto& e : a->GetArray()) {
      KnifeEntry k;
      // id, page and slot have no fallback, unlike the strings: each must be there as an integer.
      k.id = e["id"].GetInt();
      k.image = str(e, "image");
      k.shadow = str(e, "shadow");
      k.page = e["page"].GetInt();
      k.slot = e["slot"].GetInt();
      k.target = str(e, "target");
      out.knives.push_back(k);
    }
  if (auto* a = array(d, "targets"))
    for (const auto& e : a->GetArray())
      out.targets.push_back({str(e, "skin"), str(e, "kind"), str(e, "name"), str(e, "class"),
                             str(e, "hitStem"), str(e, "phaseSound")});
  if (auto* a = array(d, "skeletons"))
    for (const auto& e : a->GetArray())
      out.skeletons.push_back({str(e, "dir"), str(e, "name"), strings(e, "skins"),
                               strings(e, "animations"), strings(e, "events")});
  // Only these two lists are mandatory. When this returns false, out already holds whatever was
  // read.
  if (out.sets.empty() || out.atlasDirs.empty()) {
    std::fprintf(stderr, "assetgen: manifest %s lists no resource sets\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
