#pragma once
// A private writable directory (so the settings store starts empty), a private resource root
// holding a few short real sound files, a fresh sound director, and a record of everything
// the audio engine was asked to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundDirector.h"
#include "engine/platform/AudioEvent.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a short tone under `name` in the test's resource root ("MP3/..." paths); the
  /// mixer recognises it by its content, whatever the extension.
  void addSoundFile(const std::string& name) const;

  /// Runs frames until every queued preload is done (they load one a frame).
  void runQueuedPreloads() const;

  std::vector<engine::AudioEvent> eventsOf(engine::AudioEventType type) const;
  std::vector<std::string> pathsOf(engine::AudioEventType type) const;

  SoundDirector& director() { return *SoundDirector::getInstance(); }

  std::vector<engine::AudioEvent> events;
  std::string dataDir;      // ends with '/'
  std::string resourceDir;  // ends with '/'

 private:
  std::string _savedResourceRoot;
  std::vector<std::string> _savedSearchPaths;
};

/// Every sound file the artwork generator ships ("MP3/..."), from its manifest.
std::vector<std::string> shippedSoundFiles();
