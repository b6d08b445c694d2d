// The desktop host's run: set-up, the frame loop with its drivers, and the end.
//
// Within frame F: the driver's input for F is recorded and delivered, then the runner steps
// (the window's input, pumped there, is recorded with F too and reaches the game before the
// frame runs), then come the pictures, the marks and the checks of F. A replay delivers the
// events of F before stepping F, so the game sees the same input in the same order.
#include "HostRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "DesktopServices.h"
#include "ProcessMemory.h"
#include "ResourceRoot.h"
#include "app/GameApplication.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/Tour.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPWorldTimeRequest.h"
#include "session/GameStateProbe.h"
#include "session/SessionPlayer.h"
#include "session/SessionRecorder.h"
#include "session/SessionWorld.h"

namespace tarvix::host {
namespace {

constexpr const char* kTag = "HOST";
/// A recording writes a check line this often (10 s of play).
constexpr int kCheckEveryFrames = 600;
/// Where the clock of the bot's and the tours' runs starts: Tue, 14 Nov 2023 22:13:20 GMT.
constexpr int64_t kBotClockStart = 1700000000;

// Headless runs have nobody to click a dialog away: messages and links go to the log.
class HeadlessDeviceDelegate : public engine::DeviceDelegate {
 public:
  void vibrate(float seconds) override { ENGINE_LOG_INFO(kTag, "vibrate %.2f s", seconds); }
  bool openURL(const std::string& url) override {
    ENGINE_LOG_INFO(kTag, "open link %s", url.c_str());
    // The caller is told that the link opened, though it was only logged.
    return true;
  }
  void showMessageBox(const std::string& message, const std::string& title) override {
    ENGINE_LOG_INFO(kTag, "message box \"%s\": %s", title.c_str(), message.c_str());
  }
};

// Stamps an input with its frame for the recording; toInput is the way back for a replay. A new
// input kind needs a case in both, or it is recorded under the event's default kind and dropped on
// replay.
SessionEvent toEvent(int frame, const engine::RunnerInput& input) {
  using Kind = engine::RunnerInput::Kind;
  SessionEvent event;
  event.frame = frame;
  event.x = input.point.x;
  event.y = input.point.y;
  switch (input.kind) {
    case Kind::TouchBegan:
      event.kind = SessionEventKind::TouchBegan;
      break;
    case Kind::TouchMoved:
      event.kind = SessionEventKind::TouchMoved;
      break;
    case Kind::TouchEnded:
      event.kind = SessionEventKind::TouchEnded;
      break;
    case Kind::BackPressed:
      event.kind = SessionEventKind::BackPressed;
      break;
    case Kind::BackReleased:
      event.kind = SessionEventKind::BackReleased;
      break;
    case Kind::Background:
      event.kind = SessionEventKind::Background;
      break;
    case Kind::Foreground:
      event.kind = SessionEventKind::Foreground;
      break;
  }
  return event;
}

/// The input of an event; nothing for marks, checks and the end.
std::optional<engine::RunnerInput> toInput(const SessionEvent& event) {
  using Kind = engine::RunnerInput::Kind;
  const engine::Vec2 point(event.x, event.y);
  switch (event.kind) {
    case SessionEventKind::TouchBegan:
      return engine::RunnerInput{Kind::TouchBegan, point};
    case SessionEventKind::TouchMoved:
      return engine::RunnerInput{Kind::TouchMoved, point};
    case SessionEventKind::TouchEnded:
      return engine::RunnerInput{Kind::TouchEnded, point};
    case SessionEventKind::BackPressed:
      return engine::RunnerInput{Kind::BackPressed, {}};
    case SessionEventKind::BackReleased:
      return engine::RunnerInput{Kind::BackReleased, {}};
    case SessionEventKind::Background:
      return engine::RunnerInput{Kind::Background, {}};
    case SessionEventKind::Foreground:
      return engine::RunnerInput{Kind::Foreground, {}};
    // The frame loop handles marks and checks itself, after the step, so they must not reach the
    // runner as input.
    default:
      return std::nullopt;
  }
}

// Any entry at all counts as state. A missing folder gives false instead of an exception, while a
// folder that exists but cannot be listed counts as holding state, because is_empty answers false
// on an error.
bool folderHoldsState(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error);
}

void saveMarkShot(engine::AppRunner& runner, const std::string& folder, const std::string& name, int frame) {
  std::error_code error;
  // The error is not looked at here, and a folder that already exists is none. What gets reported
  // is whether the picture itself was written.
  std::filesystem::create_directories(folder, error);
  const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
  if (runner.saveScreenshot(path)) {
    std::printf("tarvix: mark %s (frame %d) written to %s\n", name.c_str(), frame, path.c_str());
  } else {
    std::fprintf(stderr, "tarvix: could not write the picture of mark %s to %s\n", name.c_str(),
                 path.c_str());
  }
}

std::string describe(const SessionState& s) {
  return "score " + std::to_string(s.score) + ", stage " + std::to_string(s.stage) + ", apples " +
         std::to_string(s.apples);
}

}  // namespace

// Returns 2 when a session or tour cannot be read or a recording cannot be opened, 1 when the
// surface or the game does not start, and otherwise the outcome of the run. The order of the
// set-up matters: the header is completed first, then the world, the surface and the services are
// built from it, and the game is launched last.
int runHost(const HostOptions& options, const std::string& programPath) {
  // --- what drives the run ----------------------------------------------------------------
  std::optional<SessionPlayer> replay;
  // Holds what a run needs to be repeated: seed, size, clock, connection, videos and whether the
  // data folder was empty. It comes from the file for a replay and from the options otherwise, and
  // the later steps read it in both cases.
  SessionHeader header;
  if (!options.replayPath.empty()) {
    Session session;
    if (!readSessionFile(options.replayPath, session)) {
      std::fprintf(stderr, "tarvix: cannot replay %s (see the line above)\n", options.replayPath.c_str());
      return 2;
    }
    header = session.header;
    if (session.skippedLines > 0)
      ENGINE_LOG_WARN(kTag, "%d damaged lines of %s were skipped: the replay may differ",
                      session.skippedLines, options.replayPath.c_str());
    // The session is moved away here, so its header and its count of skipped lines have to be read
    // before this.
    replay.emplace(std::move(session));
    if (!replay->hasEnd())
      ENGINE_LOG_WARN(
          kTag, "%s has no end line (the recording stopped short); it plays to its last event, frame %d",
          options.replayPath.c_str(), replay->lastFrame());
  } else {
    // A seed drawn at random goes into the header as well, so a recording made without --seed can
    // still be replayed.
    header.seed = options.seed ? *options.seed : std::random_device{}();
    header.width = options.width;
    header.height = options.height;
    // A person's session starts at the real time; the bot's and a tour's at a fixed one, so
    // that their whole run follows from the seed alone.
    const bool scriptedDriver = options.autoplay || !options.tourPath.empty();
    header.clock = scriptedDriver ? kBotClockStart : static_cast<int64_t>(engine::wallClockNow());
    header.online = !options.offline;
    header.videos = options.videos;
  }
  const bool locked = options.locked();
  const int width = replay ? header.width : options.width;
  const int height = replay ? header.height : options.height;
  // A size equal to the default cannot be told from one not given, so it brings no warning. A
  // 720x1280 session replayed without --size is silent; with --size 800x600 it warns.
  if (replay && (width != options.width || height != options.height) &&
      (options.width != 540 || options.height != 960))
    ENGINE_LOG_WARN(kTag, "the session's size %dx%d is used, not the one given", width, height);

  std::optional<autoplay::Tour> tour;
  if (!options.tourPath.empty()) {
    tour.emplace();
    if (!tour->load(options.tourPath)) {
      std::fprintf(stderr, "tarvix: cannot walk the tour %s (see the lines above)\n",
                   options.tourPath.c_str());
      return 2;
    }
  }

  // --- the world, the files, the surface ----------------------------------------------------
  if (!options.timeUrls.empty()) {
    // One URL serves as both, so that a run given a local server asks nobody else.
    SPWorldTimeRequest::setServerUrls(options.timeUrls.front(), options.timeUrls.back());
  }
  const auto& files = engine::FileUtils::getInstance();
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  // Has to come after the writable path is set and before the game is launched, since files stored
  // by this very run would make an empty folder look used.
  const bool stateAtStart = folderHoldsState(files->getWritablePath());
  std::optional<SessionWorld> world;
  if (locked) {
    // A replay keeps the recorded answer, so that a copy written with --record describes the
    // original conditions and not today's folder.
    header.freshData = replay ? header.freshData : !stateAtStart;
    if (replay && header.freshData && stateAtStart)
      ENGINE_LOG_WARN(
          kTag,
          "%s was recorded from an empty data folder, but %s holds stored state: the replay may differ "
          "(give an empty --data-dir)",
          options.replayPath.c_str(), files->getWritablePath().c_str());
    // The header must be complete by now: the world is built from it, and the recorder below
    // writes the same one to the file.
    world.emplace(header);
    world->install();
  } else if (options.seed) {
    // Only for a run outside a session's world; a locked run carries its seed in the header given
    // to the world.
    engine::seedRandom(*options.seed);
  }
  const std::string resources = findResourceRoot(programPath);
  if (resources.empty()) {
    ENGINE_LOG_WARN(kTag, "no resources found (set TARVIX_RESOURCES); the screens will be empty");
  } else {
    files->setResourceRoot(resources);
  }

  SessionRecorder recorder;
  if (!options.recordPath.empty() && !recorder.open(options.recordPath, header)) {
    std::fprintf(stderr, "tarvix: cannot record to %s\n", options.recordPath.c_str());
    return 2;
  }

  engine::AppRunnerOptions runnerOptions;
  runnerOptions.frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
  runnerOptions.headless = options.headless;
  runnerOptions.fixedFrameTime = locked;
  const bool wantsPictures = !options.screenshots.empty() || !options.markShotsDir.empty();
  // A headless run draws only when a screenshot or mark picture was asked for. Any new feature
  // that reads the picture has to be counted in wantsPictures too.
  runnerOptions.noDrawing = options.headless && !wantsPictures;
  runnerOptions.title = "Tarvix";
  if (options.headless) engine::Device::setDelegate(std::make_shared<HeadlessDeviceDelegate>());
  // A locked headless run goes far faster than sound plays: nobody would hear it, and every
  // channel would soon be busy. The game's calls to the sound engine go on all the same.
  if (options.headless && locked) engine::AudioEngine::getInstance()->setDeviceAllowed(false);
  engine::AppRunner runner(runnerOptions);
  if (!runner.open()) {
    std::fprintf(stderr, "tarvix: could not open the %s\n",
                 options.headless ? "offscreen surface" : "window");
    return 1;
  }

  // Taken from the header and not from the options, so a replay meets the recorded video and
  // connection settings whatever is typed beside --replay.
  DesktopServicesSettings serviceSettings = DesktopServices::settingsFrom(header.videos, !header.online);
  serviceSettings.connection.pinned = locked;
  if (!options.timeUrls.empty()) {
    // A run kept to its own time server is online when that server is.
    hostAndPortOf(options.timeUrls.front(), serviceSettings.connection.host, serviceSettings.connection.port);
  }
  DesktopServices services(serviceSettings);
  services.install();
  runner.setHostInputFilter(
      {[&services](const engine::Vec2& point) { return services.video().handleTouch(point); },
       [&services] { return services.video().handleBackKey(); }});

  // The deliver lambda captures this variable by reference and stamps each input with it. The loop
  // below must therefore count with this one and not declare its own, or every event would be
  // recorded at frame 0.
  int frame = 0;
  // The one way in for input from taps, the bot, a tour and a replay, and for window input while
  // recording. Input handed straight to the runner would be absent from the recording.
  auto deliver = [&](const engine::RunnerInput& input) {
    recorder.record(toEvent(frame, input));
    runner.deliver(input);
  };
  if (replay) {
    // The empty route swallows clicks and keys in the window, which would otherwise make the game
    // drift from the recording.
    runner.setWindowInputRoute([](const engine::RunnerInput&) {});  // the session is the only input
  } else if (recorder.isOpen()) {
    // Sends window input through deliver, so that it is written down before the game gets it.
    runner.setWindowInputRoute(deliver);
  }

  std::optional<autoplay::AutoplayBot> bot;
  if (options.autoplay) {
    autoplay::AutoplaySettings botSettings;
    // The bot shares the run's seed, so the same seed gives it the same choices to start from.
    botSettings.seed = header.seed;
    bot.emplace(botSettings);
  }

  // The world, the resources, the services and the input routes are all in place before this, so
  // the game finds them from its first call on.
  GameApplication* app = tarvix_app_init();
  if (!runner.launch(*app)) {
    std::fprintf(stderr, "tarvix: the game did not start\n");
    return 1;
  }
  if (!options.headless) {
    runner.setWindowIcon(files->fullPathForFilename("app_icon.png"));
    if (!replay && !bot && !tour)
      std::printf("tarvix: click to throw a knife; Escape or Backspace is the back key\n");
    std::fflush(stdout);
  }

  // --- the frames -------------------------------------------------------------------------
  const bool scripted = !replay && !bot && !tour;
  // A headless run without a driver has nothing else to end it, so it gets the default 600 frames.
  // Replays, the bot and tours have end conditions of their own further down and are cut short
  // only by an explicit --frames.
  const bool frameLimit = options.framesGiven || (options.headless && scripted);
  int checks = 0;
  int mismatches = 0;
  bool ranLast = true;
  bool reportedMiddle = false;
  bool reportedStart = false;
  bool tourFailed = false;
  for (frame = 1;; ++frame) {
    // Comes before any input of the frame, so that whatever the input sets off already sees this
    // frame's clock.
    if (world) world->setFrame(frame);
    std::vector<SessionEvent> due;
    if (replay) {
      due = replay->take(frame);
      // Only the inputs go out now. The marks and checks in due wait until the frame has been
      // stepped, because they describe its result.
      for (const SessionEvent& event : due)
        if (const auto input = toInput(event)) deliver(*input);
    }
    for (const auto& tap : options.taps) {
      if (tap.frame != frame) continue;
      // Press and release both arrive before the same step, so a scripted tap never spans two
      // frames.
      deliver({engine::RunnerInput::Kind::TouchBegan, engine::Vec2(tap.x, tap.y)});
      deliver({engine::RunnerInput::Kind::TouchEnded, engine::Vec2(tap.x, tap.y)});
    }
    if (bot)
      for (const engine::RunnerInput& input : bot->decide(services.video().isShowing())) deliver(input);
    std::vector<std::string> marks;
    if (tour) {
      autoplay::TourStep step = tour->decide(services.video().isShowing());
      for (const engine::RunnerInput& input : step.inputs) deliver(input);
      // Kept until after the step, so that the picture of a mark shows the frame in which the
      // tour's input took effect.
      marks = std::move(step.marks);
    }

    if (!runner.step()) {
      // A closed window ends the loop before its frame runs; the game's own end after it.
      ranLast = engine::Director::getInstance()->isEndRequested();
      break;
    }

    for (const auto& shot : options.screenshots) {
      // Frames count from 1, so a shot marked kAtEnd, which is -1, never matches here and is left
      // for the code after the loop.
      if (shot.frame != frame) continue;
      if (runner.saveScreenshot(shot.path)) {
        std::printf("tarvix: frame %d written to %s\n", frame, shot.path.c_str());
      } else {
        std::fprintf(stderr, "tarvix: could not write the screenshot %s\n", shot.path.c_str());
      }
    }
    // A tour's marks go into the recording too, so a later replay of it with --mark-shots takes
    // pictures under the same names.
    for (const std::string& name : marks) {
      SessionEvent mark;
      mark.frame = frame;
      mark.kind = SessionEventKind::Mark;
      mark.name = name;
      recorder.record(mark);
      if (!options.markShotsDir.empty()) saveMarkShot(runner, options.markShotsDir, name, frame);
    }
    // The second pass over the replayed events. Marks are copied into a new recording, but old
    // checks are only compared: the recorder writes checks of its own, from the state of this run.
    for (const SessionEvent& event : due) {
      if (event.kind == SessionEventKind::Mark) {
        recorder.record(event);
        if (!options.markShotsDir.empty()) saveMarkShot(runner, options.markShotsDir, event.name, frame);
      }
      if (event.kind != SessionEventKind::Check) continue;
      ++checks;
      const SessionState now = readGameState();
      // The whole SessionState is compared. A mismatch is counted and logged but does not stop the
      // replay, so the closing line can give the total.
      if (!(now == event.state)) {
        ++mismatches;
        ENGINE_LOG_WARN(kTag, "the replay differs at frame %d: %s, the recording had %s", frame,
                        describe(now).c_str(), describe(event.state).c_str());
      }
    }
    // Writes a check at frames 600, 1200 and so on, after the step, which is also when a replay
    // compares it.
    if (recorder.isOpen() && frame % kCheckEveryFrames == 0) {
      SessionEvent check;
      check.frame = frame;
      check.kind = SessionEventKind::Check;
      check.state = readGameState();
      recorder.record(check);
    }

    if (frameLimit && frame >= options.frames) break;
    // Tested after the comparison above, so a check in the session's last frame still counts.
    if (replay && frame >= replay->lastFrame()) break;
    if (bot && options.autoplayStages > 0) {
      const int stages = bot->tally().stages;
      // Leaves before the middle report below, so a run of one stage prints no middle line.
      if (stages >= options.autoplayStages) break;
      // The start is the first stage in play: the game and its first screens are loaded.
      if (!reportedStart && bot->screen() == autoplay::Screen::Play) {
        reportedStart = true;
        std::printf("tarvix: autoplay: stage 0 of %d, %s\n", options.autoplayStages,
                    describeProcessMemory().c_str());
      }
      // Rounds the half up: for 5 stages the report comes at stage 3, for 4 at stage 2. Comparing
      // with >= and a flag prints it once, even if the count jumps past the middle.
      if (stages >= (options.autoplayStages + 1) / 2 && !reportedMiddle) {
        reportedMiddle = true;
        std::printf("tarvix: autoplay: stage %d of %d, %s\n", stages, options.autoplayStages,
                    describeProcessMemory().c_str());
        std::fflush(stdout);
      }
    }
    if (tour && tour->finished()) {
      tourFailed = tour->failed();
      break;
    }
  }
  // If the window is closed when frame 100 is due, that frame never ran and the last one is 99. If
  // the game ends itself in frame 100, the last one is 100.
  const int lastFrame = ranLast ? frame : frame - 1;
  for (const auto& shot : options.screenshots) {
    // The @end pictures are taken here because only now is the last frame known, and the runner
    // must still be open for them.
    if (shot.frame != ScheduledScreenshot::kAtEnd) continue;
    if (runner.saveScreenshot(shot.path)) {
      std::printf("tarvix: the last frame (%d) written to %s\n", lastFrame, shot.path.c_str());
    } else {
      std::fprintf(stderr, "tarvix: could not write the screenshot %s\n", shot.path.c_str());
    }
  }

  // --- the end ------------------------------------------------------------------------------
  if (recorder.isOpen()) {
    // Covers the frames since the last regular check: a run of 1250 frames gets one more at 1250,
    // after those at 600 and 1200. A last frame that is a multiple of 600 gets no extra one here.
    if (lastFrame % kCheckEveryFrames != 0) {
      SessionEvent check;
      check.frame = lastFrame;
      check.kind = SessionEventKind::Check;
      check.state = readGameState();
      recorder.record(check);
    }
    recorder.close(lastFrame);
    std::printf("tarvix: session of %d frames recorded to %s\n", lastFrame, recorder.path().c_str());
  }
  if (bot)
    std::printf("tarvix: %s; %s\n", autoplay::formatSummary(bot->tally()).c_str(),
                describeProcessMemory().c_str());
  if (replay) {
    // Kept apart from the matching case, because no mismatches among no checks says nothing about
    // whether the replay was faithful.
    if (checks == 0) {
      std::printf("tarvix: replayed %d frames of %s (it holds no checks)\n", lastFrame,
                  options.replayPath.c_str());
    } else if (mismatches == 0) {
      std::printf("tarvix: replayed %d frames of %s; all %d checks match\n", lastFrame,
                  options.replayPath.c_str(), checks);
    } else {
      std::printf("tarvix: replayed %d frames of %s; %d of %d checks differ\n", lastFrame,
                  options.replayPath.c_str(), mismatches, checks);
    }
  }
  if (tour) std::printf("tarvix: %s\n", tour->summary().c_str());
  std::fflush(stdout);

  // Takes things down while what they may still use exists: the services go before the runner
  // closes, and the world, installed before both, goes last.
  services.uninstall();
  engine::AudioEngine::destroyInstance();
  engine::UserDefault::destroyInstance();  // a clean end leaves the store a good copy
  runner.close();
  engine::Director::getInstance()->reset();
  engine::Device::setDelegate(nullptr);
  if (world) world->uninstall();
  // A replay that differs outranks a failed tour in the exit code. Every end of the frame loop
  // comes through here, so both codes are given only after the reports and the clean-up.
  if (mismatches > 0) return kExitReplayDiffers;
  if (tourFailed) return kExitTourFailed;
  return 0;
}

}  // namespace tarvix::host
