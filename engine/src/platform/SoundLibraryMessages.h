#pragma once
// The system's sound library (ALSA) writes its own error lines to stderr when there is no
// sound card, before SDL reports the failure. These go to the engine's log at debug level
// instead, so a machine without a card shows one line of ours, not the library's.
namespace engine {

/// Routes the sound library's messages to the log from now on. Cheap to call again; does
/// nothing where the library is not installed.
void routeSoundLibraryMessagesToLog();

}  // namespace engine
