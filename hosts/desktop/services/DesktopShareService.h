#pragma once
// The desktop host's share sheet: each share is kept in the writable directory's "shares/"
// folder as a numbered pair, "share-N.png" (a copy of the picture) and "share-N.txt" (the
// text), both written atomically. The end is reported on the next frame: success when both
// files were written.
#include <deque>
#include <string>

class DesktopHostBridge;

class DesktopShareService {
 public:
  static constexpr const char* kFolder = "shares/";

  DesktopShareService() = default;
  ~DesktopShareService();
  DesktopShareService(const DesktopShareService&) = delete;
  DesktopShareService& operator=(const DesktopShareService&) = delete;

  void install(DesktopHostBridge& bridge);
  void uninstall();

  /// The host method: the text first, the picture's path second.
  void share(const std::string& text, const std::string& picturePath);
  /// The base path of the last share written ("<writable>/shares/share-N"), empty before.
  const std::string& lastShare() const { return _lastShare; }

 private:
  bool writeShare(const std::string& text, const std::string& picturePath);
  void update();

  std::deque<bool> _reports;
  std::string _lastShare;
  bool _installed = false;
};
