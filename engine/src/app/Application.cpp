/*
 * Tracks the application constructed last; destroying it makes current the one it had replaced.
 */
#include "engine/app/Application.h"

namespace engine {
namespace {
Application* gCurrent = nullptr;
}

Application::Application() : _previous(gCurrent) { gCurrent = this; }

Application::~Application() {
  if (gCurrent == this) gCurrent = _previous;
}

Application* Application::getInstance() { return gCurrent; }

}  // namespace engine
