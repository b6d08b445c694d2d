// Sharing a result from the game over screen. Input is held from the tap until the share is
// over. The screen flashes; then the share picture (ShareSquare, the size of the screen) is
// drawn alone into a picture of its own, saved as "snapshot.png" in the writable directory,
// and handed to the host with the text (PlatformManager::share passes the text first and the
// path second, as the host expects). The host reports the end of its share sheet; a picture
// that could not be drawn or saved ends the share at once as not done, since no host answer
// would ever come for it.
#include <tarvix/BuildSettings.h>

#include <cstdio>

#include "app/Game.h"
#include "app/SpaceDirector.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "platform/PlatformManager.h"
#include "screens/GameScene.h"
#include "toolkit/ShareSquare.h"

namespace {
constexpr const char* kTag = "SCENE";
constexpr const char* kHashtag = "#Tarvix";
constexpr int kShareSquareZ = 999;
}  // namespace

std::string GameScene::shareText() {
  char text[512];
  std::snprintf(text, sizeof text, "I reached stage %i in %s ! My best score is %i, can you beat me?\n%s",
                Game::getStage(0), kHashtag, Game::getScore(0), tarvix::build::kStorePage);
  return text;
}

void GameScene::didSelect_gameover_share() {
  if (_sharing) return;
  _sharing = true;
  _shareInputHold.hold();
  // The scene that answers is the one running then: a scene that went away in between had
  // its hold let go when it left.
  PlatformManager::setShareDidFinishCallBack([](bool shared) {
    if (GameScene* scene = GameScene::getRunning()) scene->shareDidFinish(shared);
  });
  SpaceDirector::getInstance()->flashScreen([this] { renderAndShare(); });
}

void GameScene::renderAndShare() {
  if (!_sharing) return;
  const engine::Size size = getContentSize();
  ShareSquare* square = ShareSquare::createWithSize(size);
  engine::RenderTexture* picture =
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!square || !picture) {
    ENGINE_LOG_ERROR(kTag, "the share picture could not be drawn; nothing is shared");
    shareDidFinish(false);
    return;
  }
  square->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(square, kShareSquareZ);
  picture->clear(engine::Color4B::TRANSPARENT_BLACK);
  picture->render(square);
  square->removeFromParent();

  const std::string text = shareText();
  std::string saved;
  if (!picture->saveToFile(kSnapshotFile,
                           [&saved](engine::RenderTexture*, const std::string& path) { saved = path; })) {
    shareDidFinish(false);
    return;
  }
  ENGINE_LOG_INFO(kTag, "sharing %s", saved.c_str());
  PlatformManager::share(saved.c_str(), text.c_str());
}

void GameScene::shareDidFinish(bool shared) {
  if (!_sharing) return;
  _sharing = false;
  ENGINE_LOG_INFO(kTag, "the share %s", shared ? "was done" : "was not done");
  _shareInputHold.release();
}
