#pragma once
// Told how one SPHTTPModel request ended. Both operations have empty default bodies.
#include <string>

class SPHTTPModel;

class SPHTTPModelDelegate {
 public:
  virtual ~SPHTTPModelDelegate() = default;
  /// A 200 answer whose body parsed as JSON (the model's document holds it).
  virtual void httpModelDidReceive(SPHTTPModel* model, const std::string& body) {}
  /// No answer, another status, or a body that is not JSON.
  virtual void httpModelDidFail(SPHTTPModel* model, const std::string& message) {}
};
