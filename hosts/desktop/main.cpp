// tarvix: the desktop host. It plays the phone activity's part: it makes the surface, loads
// the game through its app-init entry point, forwards input and lifecycle changes, and runs
// headless, recorded, replayed, autoplayed and toured runs (HostRun.h).
#include <cstdio>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostRun.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"

int main(int argc, char** argv) {
  const tarvix::host::ParseResult parsed =
      tarvix::host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpRequested) {
    std::fputs(tarvix::host::hostUsage().c_str(), stdout);
    return 0;
  }
  if (parsed.versionRequested) {
    std::printf("tarvix %s\n", tarvix::host::hostVersion());
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "tarvix: %s\n%s", parsed.error.c_str(), tarvix::host::hostUsage().c_str());
    return 2;
  }
  // A player sees warnings only; --verbose shows what the game and the engine report.
  engine::setLogLevel(parsed.options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
  engine::HttpClient::globalInit();  // before any thread starts
  return tarvix::host::runHost(parsed.options, argv[0]);
}
