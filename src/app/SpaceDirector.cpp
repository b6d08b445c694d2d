// Device classes by the frame's short side: small (<= 320 px) loads "SD", medium (<= 768 px)
// "HD", large "HDR". The content scale factor always uses the frame's width, even on a
// landscape frame whose class came from its height.
#include "app/SpaceDirector.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

// Null data is cached like any other: a skeleton whose files are missing stays missing.
struct SpaceDirector::CachedSkeleton {
  std::unique_ptr<engine::skeleton::SkeletonData> data;
};

namespace {
constexpr const char* kTag = "SpaceDirector";

std::shared_ptr<SpaceDirector>& instanceSlot() {
  static std::shared_ptr<SpaceDirector> instance;
  return instance;
}
}  // namespace

std::shared_ptr<SpaceDirector> SpaceDirector::getInstance() {
  auto& instance = instanceSlot();
  if (!instance) instance = std::make_shared<SpaceDirector>();
  return instance;
}

void SpaceDirector::destroyInstance() { instanceSlot().reset(); }

SpaceDirector::SpaceDirector() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  _fhdAspectSize = engine::Size(visible.width, 1.77f * visible.width);
  if (1.77f * visible.width > visible.height) _fhdAspectSize = engine::Size(0.5625f * visible.height, visible.height);
}

SpaceDirector::~SpaceDirector() = default;

engine::Size SpaceDirector::getDeviceSize() {
  if (_deviceSize.width == 0 && _deviceSize.height == 0) {
    if (engine::View* view = engine::Director::getInstance()->getOpenGLView()) _deviceSize = view->getFrameSize();
  }
  return _deviceSize;
}

namespace {
bool frameIsLandscape() {
  engine::View* view = engine::Director::getInstance()->getOpenGLView();
  if (!view) return false;
  const engine::Size frame = view->getFrameSize();
  return frame.height > 0 && frame.width / frame.height > 1;
}
}  // namespace

int SpaceDirector::getDeviceSizeType() {
  const engine::Size device = getDeviceSize();
  const float shortSide = frameIsLandscape() ? device.height : device.width;
  if (shortSide <= 320) return 1;
  if (shortSide <= 768) return 2;
  return 3;
}

float SpaceDirector::getAspectRatio() {
  const engine::Size device = getDeviceSize();
  if (device.width == 0 || device.height == 0) return 0;
  return frameIsLandscape() ? device.height / device.width : device.width / device.height;
}

std::vector<std::string> SpaceDirector::getResourceSearchPaths() {
  switch (getDeviceSizeType()) {
    case 1: return {"SD"};
    case 2: return {"HD"};
    default: return {"HDR"};
  }
}

float SpaceDirector::getContentScaleFactor() {
  const float width = getDeviceSize().width;
  if (width <= 0) return 1;
  switch (getDeviceSizeType()) {
    case 1: return 320.0f / (0.8f * width);
    case 2: return 768.0f / (0.8f * width);
    default: return 1536.0f / width;
  }
}

float SpaceDirector::getFontScaleFactor() {
  switch (getDeviceSizeType()) {
    case 1: return 0.565f;
    case 2: return 1.125f;
    case 3: return 2.25f;
    default: return 1.0f;
  }
}

float SpaceDirector::getScaledFontSize(float size) {
  return size * getFontScaleFactor() / engine::Director::getInstance()->getContentScaleFactor();
}

std::string SpaceDirector::skeletonPath(const std::string& directory, const std::string& name,
                                        bool binarySkeleton) {
  return directory + name + (binarySkeleton ? ".skel" : ".json");
}

std::string SpaceDirector::atlasPath(const std::string& directory, const std::string& name, bool fullAtlas) {
  std::string folder;
  switch (getDeviceSizeType()) {
    case 1: folder = "0.25"; break;
    case 2: folder = "0.5"; break;
    default: folder = fullAtlas ? "1" : "0.5"; break;
  }
  return directory + folder + "/" + name + ".atlas";
}

namespace {
// The file's full path, or the name as asked when it is nowhere, so that the readers' errors
// name the file that is missing.
std::string resolvedOrAsked(const std::string& name) {
  const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
  return full.empty() ? name : full;
}

/// Other atlases are decoded in the background beforehand when they are this small, as the
/// everyday effects are; a large one waits until it shows.
constexpr std::size_t kPrefetchedAtlasBytes = std::size_t(8) << 20;
/// Atlases that show only at some moments are not decoded beforehand whatever their size: they
/// are decoded when they first show, or earlier when the game sees the moment coming
/// (prefetch_spine_pages): the boss intro's, the power-ups'.
constexpr std::string_view kShownLater[] = {"bos_fight", "power_ups"};

/// How the cached skeletons' atlases load: each page when first drawn, decoded in the
/// background beforehand as far as it goes (see prefetchPages).
engine::skeleton::AtlasLoading launchAtlasLoading() {
  engine::skeleton::AtlasLoading loading;
  loading.onDemand = true;
  return loading;
}

/// Decoded target pages kept at most while nothing shows them. The target's atlas has a first
/// page of the parts its skins share and a page for each skin, and a stage shows one skin (two
/// while one target bursts and the next grows in): the first page and two of the largest.
std::size_t stagePageBudget(const engine::skeleton::Atlas& atlas) {
  std::vector<std::size_t> bytes;
  for (const engine::skeleton::AtlasPage& page : atlas.getPages())
    bytes.push_back(page.bytes());
  if (bytes.empty()) return 0;
  const std::size_t first = bytes.front();
  std::sort(bytes.begin() + 1, bytes.end(), std::greater<>());
  std::size_t budget = first;
  for (std::size_t i = 1; i < bytes.size() && i <= 2; ++i) budget += bytes[i];
  return budget;
}

/// Queues the atlas pages for the background, those that most skins draw from first (the
/// default skin's count for every skin), so that a budget keeps the pages a stage is likeliest
/// to show. An atlas without a budget only when it is small.
void prefetchPages(const engine::skeleton::SkeletonData& data) {
  const auto& atlas = data.getAtlas();
  if (!atlas) return;
  const std::size_t pageCount = atlas->getPages().size();
  std::vector<std::size_t> skinsUsing(pageCount, 0);
  const std::size_t skins = std::max<std::size_t>(1, data.skins.size());
  for (const engine::skeleton::Skin& skin : data.skins) {
    std::vector<bool> used(pageCount, false);
    for (const auto& [key, attachment] : skin.attachments)
      if (attachment.region) used[std::size_t(attachment.region->page)] = true;
    const std::size_t weight = skin.name == "default" ? skins : 1;
    for (std::size_t page = 0; page < pageCount; ++page) skinsUsing[page] += used[page] ? weight : 0;
  }
  std::vector<std::size_t> order(pageCount);
  for (std::size_t page = 0; page < pageCount; ++page) order[page] = page;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return skinsUsing[a] > skinsUsing[b]; });
  atlas->prefetch(order);
}

/// Whether a freshly read atlas is decoded in the background at launch.
bool prefetchedAtLaunch(const std::string& name, const engine::skeleton::Atlas& atlas) {
  if (std::find(std::begin(kShownLater), std::end(kShownLater), name) != std::end(kShownLater)) return false;
  std::size_t bytes = 0;
  for (const engine::skeleton::AtlasPage& page : atlas.getPages())
    bytes += page.bytes();
  return bytes <= kPrefetchedAtlasBytes || name == "trunk_brake";  // the target's within its budget
}

std::unique_ptr<engine::skeleton::SkeletonData> readSkeleton(const std::string& skeletonFile,
                                                             const std::string& atlasFile, bool binarySkeleton,
                                                             const std::string& name) {
  using namespace engine::skeleton;
  const AtlasLoading loading = launchAtlasLoading();
  auto atlas = Atlas::createFromFile(atlasFile, loading);
  if (!atlas) return nullptr;
  if (name == "trunk_brake") atlas->setBudgetBytes(stagePageBudget(*atlas));
  std::unique_ptr<SkeletonData> data;
  if (binarySkeleton) {
    SkeletonBinary reader(atlas);
    data = reader.readSkeletonDataFile(skeletonFile);
  } else {
    SkeletonJson reader(atlas);
    data = reader.readSkeletonDataFile(skeletonFile);
  }
  if (data && !data->getAtlas()) data->resolveRegions(atlas);
  if (data && prefetchedAtLaunch(name, *atlas)) prefetchPages(*data);
  return data;
}
}  // namespace

namespace {
struct SkeletonRow {
  const char* directory;
  const char* name;
};
// The cache is keyed by name alone, so the apple indicator finds "apple_coin" cached already.
constexpr SkeletonRow kLaunchSkeletons[] = {
    {"spine/apple_smash/", "apple_squash"},      {"spine/target/", "trunk_brake"},
    {"spine/explosion/", "explosion"},           {"spine/beams/", "beams"},
    {"spine/sparks/", "random_button"},          {"spine/logo/", "knife_logo"},
    {"spine/apple_coin/", "apple_coin"},         {"spine/boss_prepare/", "bos_fight"},
    {"spine/settings_toggle/", "toggle"},        {"spine/apple_indicator/", "apple_coin"},
    {"spine/shop_particles/", "shop_particles_red"},
    {"spine/shop_particles/", "shop_particles_blue"},
    {"spine/shop_particles/", "shop_particles_purple"},
    {"spine/shop_particles/", "shop_particles_big"},
    {"spine/powerups/", "power_ups"},
};
}  // namespace

void SpaceDirector::preload_launch_skeletons() {
  for (const SkeletonRow& row : kLaunchSkeletons) preload_spine_json_data(row.directory, row.name, true, true);
}

void SpaceDirector::preload_spine_json_data(const std::string& directory, const std::string& name,
                                            bool binarySkeleton, bool fullAtlas) {
  const std::string skeletonFile = resolvedOrAsked(skeletonPath(directory, name, binarySkeleton));
  const std::string atlasFile = resolvedOrAsked(atlasPath(directory, name, fullAtlas));
  auto entry = std::make_unique<CachedSkeleton>();
  entry->data = readSkeleton(skeletonFile, atlasFile, binarySkeleton, name);
  _skeletonCache.try_emplace(name, std::move(entry));
}

void SpaceDirector::prefetch_spine_pages(const std::string& name) {
  if (const engine::skeleton::SkeletonData* data = get_spine_data_from_cache(name)) prefetchPages(*data);
}

engine::skeleton::SkeletonData* SpaceDirector::get_spine_data_from_cache(const std::string& name) const {
  auto it = _skeletonCache.find(name);
  return it == _skeletonCache.end() ? nullptr : it->second->data.get();
}

engine::skeleton::SkeletonAnimation* SpaceDirector::get_spine_skeleton_animation(const std::string& directory,
                                                                                const std::string& name,
                                                                                bool binarySkeleton,
                                                                                bool fullAtlas, float) {
  auto it = _skeletonCache.find(name);
  if (it != _skeletonCache.end()) {
    if (const engine::skeleton::SkeletonData* data = it->second->data.get())
      return engine::skeleton::SkeletonAnimation::createWithData(data);
    reportMissingSkeleton(name);
    return nullptr;
  }
  if (_unreadableSkeletons.contains(name)) return nullptr;
  engine::skeleton::SkeletonAnimation* animation = engine::skeleton::SkeletonAnimation::createWithFiles(
      resolvedOrAsked(skeletonPath(directory, name, binarySkeleton)),
      resolvedOrAsked(atlasPath(directory, name, fullAtlas)), 1.0f);
  if (!animation) {
    _unreadableSkeletons.insert(name);
    reportMissingSkeleton(name);
  }
  return animation;
}

void SpaceDirector::reportMissingSkeleton(const std::string& name) {
  if (!_reportedSkeletons.insert(name).second) return;
  ENGINE_LOG_WARN(kTag, "skeleton '%s' cannot be read: what it animates is left out", name.c_str());
}

void SpaceDirector::flashScreen(std::function<void()> callback) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    if (callback) callback();
    return;
  }
  constexpr int kFlashZOrder = 101;
  const engine::Size size = scene->getContentSize();
  auto* flash = engine::Sprite::create();
  flash->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  flash->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  flash->setOpacity(100);
  scene->addChild(flash, kFlashZOrder);
  flash->runAction(engine::Sequence::create({
      engine::FadeIn::create(0.02f),
      engine::DelayTime::create(0.1f),
      engine::FadeOut::create(0.4f),
      engine::CallFunc::create([callback] {
        if (callback) callback();
      }),
      engine::RemoveSelf::create(),
  }));
}
