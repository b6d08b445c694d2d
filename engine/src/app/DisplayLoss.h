#pragma once
// When the X display goes away under the window (the server stops, the connection drops,
// another program destroys the window), Xlib ends the process with exit(), which runs every
// static destructor with the display gone; the graphics driver then crashes. Instead the
// program says what happened and ends at once, with its own exit status. Nothing is lost by
// not tearing down: the game writes what it stores as it changes, atomically.
namespace engine {

/// Takes over Xlib's handlers for a lost connection and for errors nobody expected. Does
/// nothing when the process has no X11 connection library loaded.
void installDisplayLossHandler(int exitCode);

}  // namespace engine
