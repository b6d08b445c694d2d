#pragma once
// The session: values that outlive one game but not the process, the stored progress read
// and written through the enciphered settings store (apples, best score and stage, the launch
// counter, the leaderboard sign-in flag), and a few helpers the screens share.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

class Game {
 public:
  /// Tag of the main scene layer inside its engine scene.
  static constexpr int kMainSceneLayerTag = 11247;
  /// Tag of the flashing tint that `ui_button_flash_set` runs.
  static constexpr int kButtonFlashActionTag = 50;

  static const std::shared_ptr<Game>& getInstance();

  Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  virtual ~Game();

  virtual bool getDidSeeMainMenu() const;
  virtual void setDidSeeMainMenu(bool value);
  virtual bool getLogo_animate_from_start() const;
  virtual void setLogo_animate_from_start(bool value);
  virtual int getApple_cooldown() const;
  virtual void setApple_cooldown(int value);
  virtual int getRandom_target_rolled() const;
  virtual void setRandom_target_rolled(int value);
  virtual int getLast_pattern() const;
  virtual void setLast_pattern(int value);

  // --- stored progress ------------------------------------------------------------------
  static int getCoins();
  /// Adds `delta` apples (negative to pay); the balance never goes below 0.
  static void addCoins(int delta);
  static int getScore(int index);
  static int getStage(int index);
  static int getSession();
  static bool is_gplay_connected();

  // --- helpers for the screens ----------------------------------------------------------
  static bool is_same_strings(const char* a, const char* b);
  /// Centres two nodes of one parent as a pair, `gap` points apart, keeping their y.
  /// Assumes centre anchors.
  static void align_x_side_by_side(engine::Node* left, engine::Node* right, float gap);
  /// Runs a copy of `action` on the node and on every node below it.
  static void runRecursiveAction(engine::Node* node, engine::Action* action);
  /// Direction from `from` to `to` in degrees counter-clockwise from +x, in (0, 360].
  static float pointPairToBearingDegrees(const engine::Vec2& from, const engine::Vec2& to);
  /// The node's rotation on screen, in the engine's clockwise degrees.
  static float getRotationWorld(engine::Node* node);
  /// The rotation that gives the node the on-screen angle `worldAngle`.
  static float getRotationNode(engine::Node* node, float worldAngle);
  /// Starts (`on`, after `delay` seconds) or stops a flashing tint on a button sprite;
  /// stopping restores `color`.
  static void ui_button_flash_set(engine::Node* sprite, const engine::Color3B& color, bool on,
                                  float delay);
  /// A short message floating up over the main scene layer; nothing without that layer.
  static void show_text_label_info(const engine::Vec2& position, const std::string& text, float scale);

 private:
  bool _didSeeMainMenu = false;
  bool _logoAnimateFromStart = true;
  int _appleCooldown;
  int _randomTargetRolled = -1;
  int _lastPattern = 0;
};
