#pragma once
// An http URL on the loopback at a port where nobody listens: a port the system handed out
// and that was closed again at once, so a connection there is refused straight away.
#include <string>

std::string refusedLoopbackUrl(const std::string& path);
