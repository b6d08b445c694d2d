// The generated sounds as the game hears them: decoded by SDL_mixer at the engine's mix format,
// sorted into the roles the mix is balanced by, and laid over each other the way play does.
#pragma once

#include <string>
#include <vector>

#include "Loudness.hpp"

namespace soundcheck {

enum class Role { Throw, Hit, Apple, BossHit, Loss, LossRing, GameOver, StageStart, BossIntro, BossPhase, Reward, Ui };

struct RoleInfo {
  Role role;
  const char* name;
  double minLoudnessDb;  ///< the range a sound of this role is leveled into
  double maxLoudnessDb;
};

/// The role of a sound by its resource name ("MP3/hit/ev_hit_1.mp3").
Role roleOf(const std::string& soundPath);
const RoleInfo& roleInfo(Role role);
const std::vector<RoleInfo>& allRoles();

/// Opens the mixer (dummy driver when there is no sound card) at the engine's mix format for as
/// long as it lives.
class MixerDecoder {
 public:
  MixerDecoder();
  ~MixerDecoder();
  MixerDecoder(const MixerDecoder&) = delete;
  MixerDecoder& operator=(const MixerDecoder&) = delete;

  bool isOpen() const { return _open; }
  const std::string& error() const { return _error; }
  int rate() const { return _rate; }
  /// The left channel of the decoded effect (the game's effects are centred), -1..1. Empty
  /// (with error() set) when the file does not decode.
  std::vector<float> decode(const std::string& path);

 private:
  bool _open = false;
  int _rate = 0;
  int _channels = 0;
  unsigned short _format = 0;
  std::string _error;
};

/// Two sounds that play together in the game: `second` starts `offsetSeconds` after
/// `first`, give or take `jitterSeconds` (a frame or two of physics).
struct Overlap {
  const char* what;
  const char* firstStem;  ///< below "MP3/", without the variant and ".mp3"
  const char* secondStem;
  double offsetSeconds;
  double jitterSeconds;
};
const std::vector<Overlap>& gameOverlaps();
/// The variants' files of a stem: "hit/ev_hit_" gives ev_hit_1..3, "ev_hit_last" itself.
std::vector<std::string> filesOfStem(const std::string& stem, const std::vector<std::string>& manifestSounds);

/// The loudest sample of `first` and `second` mixed at full volume, `second` starting
/// `offsetFrames` later, before any clipping: dB re full scale.
double mixPeakDb(const std::vector<float>& first, const std::vector<float>& second, long offsetFrames);

}  // namespace soundcheck
