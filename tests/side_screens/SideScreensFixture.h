#pragma once
// What the side screen tests share: a host that records the methods the game calls on it, a
// device that records vibrations, and a few helpers to find and press things on screen.
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/math/Vec2.h"
#include "engine/platform/DeviceRecorder.h"
#include "platform/HostBridge.h"

namespace engine {
class Node;
}
class SPButton;

class RecordingBridge : public HostBridge {
 public:
  bool callVoid(const char* name, const char* signature, const std::vector<std::string>& arguments) override;
  bool callBoolean(const char* name, const char* signature) override;
  /// How often the host method `name` was called.
  int count(const std::string& name) const;

  std::vector<std::string> calls;
};

/// Installs the recording host and device for its lifetime, and the phone form (no tablet).
class RecordingHost {
 public:
  RecordingHost();
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
  std::shared_ptr<engine::DeviceRecorder> device = std::make_shared<engine::DeviceRecorder>();
};

/// Centre of a node's content box in world points.
engine::Vec2 worldCentre(const engine::Node* node);
/// Every label text under `node`, depth first.
std::vector<std::string> textsUnder(const engine::Node* node);

/// The screens on their own, in a plain scene of the shared game fixture, with the recording
/// host and every sound effect played remembered. Sound effects start switched on, vibration
/// off, no power-up unlocked.
class SideScreenTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// How many times the button click was played.
  int clicks() const;
  /// A touch that goes down at `from`, moves to `to` in `steps` frames and is lifted there.
  void drag(const engine::Vec2& from, const engine::Vec2& to, int steps);

  RecordingHost host;
  std::vector<std::string> playedEffects;
};
