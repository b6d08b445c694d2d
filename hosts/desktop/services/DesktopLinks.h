#pragma once
// The desktop host's social pages: each "open_..." method opens its page through the
// engine's URL opener (no shell involved).
#include <string>

class DesktopHostBridge;

struct DesktopLinkPages {
  std::string facebook;
  std::string instagram;
  std::string studioFacebook;
  std::string studioInstagram;
};

/// The pages of this build (build settings).
DesktopLinkPages defaultLinkPages();

void installDesktopLinks(DesktopHostBridge& bridge, const DesktopLinkPages& pages);
