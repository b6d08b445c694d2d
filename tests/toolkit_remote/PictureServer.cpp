/*
 * Serves fixed answers over loopback HTTP from a thread of its own, and steps the game's frames
 * until an answer has arrived. The constructor draws the pictures, registers the routes, binds a
 * free port and then starts the thread; the destructor stops and joins it. Handlers run outside
 * the test's thread, so the hit counts they share with the tests are kept under a mutex, while the
 * pictures are only read once the server runs.
 */
#include "PictureServer.h"

#include "RefusedPort.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "toolkit/SPHTTPRequestHelper.h"

namespace {

// Goes through a file because the image is saved to a path. The process id and the name keep test
// programs running side by side from overwriting each other's file. The result is empty when
// saving fails.
std::string pngOf(const engine::Color4B& colour, const std::string& name) {
  engine::Image image(PictureServer::kPictureWidth, PictureServer::kPictureHeight, colour);
  const std::string path = "/tmp/tarvix-picture-" + std::to_string(::getpid()) + "-" + name + ".png";
  if (!image.savePng(path)) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::remove(path.c_str());
  return bytes.str();
}

}  // namespace

PictureServer::PictureServer()
    : _picture(pngOf(kPictureColour, "picture")), _other(pngOf(kOtherColour, "other")) {
  _server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
    count("/picture.png");
    response.set_content(_picture, "image/png");
  });
  _server.Get("/other.png", [this](const httplib::Request&, httplib::Response& response) {
    count("/other.png");
    response.set_content(_other, "image/png");
  });
  _server.Get("/text", [this](const httplib::Request&, httplib::Response& response) {
    count("/text");
    response.set_content("<html>not a picture</html>", "text/html");
  });
  _server.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
    count("/missing");
    response.status = 404;
    response.set_content(_picture, "image/png");  // a picture, but not an answer to keep
  });
  _server.Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
    count("/huge");
    std::string body = _picture;
    // The body still begins as a valid PNG and is padded with zeros to 1024 bytes over the cap, so
    // its size is the only reason to turn it down.
    body.resize(SPHTTPRequestHelper::kMaxImageBytes + 1024, '\0');
    response.set_content(body, "image/png");
  });
  // Serves both GET and POST and counts them under one path. The request body is pasted in
  // unescaped, so tests must send text without quotes or backslashes for the answer to be valid
  // JSON.
  auto json = [this](const httplib::Request& request, httplib::Response& response) {
    count("/json");
    response.set_content(
        "{\"ok\":true,\"method\":\"" + request.method + "\",\"body\":\"" + request.body + "\"}",
        "application/json");
  };
  _server.Get("/json", json);
  _server.Post("/json", json);
  // Neither this route nor the failing one counts its requests, so their hits stay at 0.
  _server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("{\"ok\": tru", "application/json");
  });
  _server.Get("/failing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("server trouble", "text/plain");
  });
  // One request per connection, so a stop never waits for a kept connection.
  _server.set_keep_alive_max_count(1);
  // Binding comes before the thread starts, so the port is already known when the first URL is
  // built.
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // Waits until the server accepts requests, so a test can send one as soon as the constructor
  // returns. It gives up after 5000 sleeps of at least 1 ms.
  for (int i = 0; i < 5000 && !_server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PictureServer::~PictureServer() {
  // Stopping makes the listening call return; without it the join would wait forever. The join
  // must come before the members go, because the handlers use them.
  _server.stop();
  _thread.join();
}

std::string PictureServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void PictureServer::count(const std::string& path) {
  std::lock_guard lock(_mutex);
  ++_hits[path];
}

int PictureServer::hits(const std::string& path) {
  std::lock_guard lock(_mutex);
  // A path nobody has asked for is entered with 0 by this lookup, which is why the method is not
  // const.
  return _hits[path];
}

std::string PictureServer::refusedUrl() {
  return refusedLoopbackUrl("/picture.png");
}

bool awaitAnswers(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    // The frame comes first, so the condition is checked after at least one frame. With 2000
    // rounds of 5 ms, the wait lasts at least 10 seconds before it gives up.
    engine::Director::getInstance()->stepFixedFrames(1);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}
