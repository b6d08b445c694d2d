#pragma once
// A loopback HTTP server for the remote image and HTTP model tests, and a wait for answers.
//
//   GET  /picture.png, /other.png   small PNGs of two colours
//   GET  /text                      a body that is no picture
//   GET  /missing                   404
//   GET  /huge                      a body over the remote images' cap
//   POST /json, GET /json           {"ok":true,"method":"<method>","body":"<request body>"}
//   GET  /broken                    200 with a body that is not JSON
//   GET  /failing                   500 with "server trouble"
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/math/Color.h"

class PictureServer {
 public:
  static constexpr engine::Color4B kPictureColour{220, 40, 60, 255};
  static constexpr engine::Color4B kOtherColour{30, 90, 230, 255};
  static constexpr int kPictureWidth = 6;
  static constexpr int kPictureHeight = 4;

  PictureServer();
  ~PictureServer();
  std::string url(const std::string& path) const;
  /// Requests that reached `path` so far.
  int hits(const std::string& path);
  /// An http URL on 127.0.0.1 whose port nobody listens on.
  static std::string refusedUrl();

 private:
  void count(const std::string& path);

  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, int> _hits;
  std::string _picture, _other;
};

/// Runs frames until `done` holds, giving the HTTP worker real time between them (the
/// network, not game time); false when it never did.
bool awaitAnswers(const std::function<bool()>& done);
