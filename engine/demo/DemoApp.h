#pragma once
// The demo's application: one scene that shows what the drawing layer can do.
#include <string>

#include "engine/app/Application.h"

namespace demo {

class DemoApp : public engine::Application {
 public:
  /// `workDir`: where the generated image is written before it is loaded back.
  explicit DemoApp(std::string workDir) : _workDir(std::move(workDir)) {}
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::string _workDir;
};

}  // namespace demo
