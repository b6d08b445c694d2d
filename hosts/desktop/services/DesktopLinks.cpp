/*
 * Turns a set of page addresses into bridge methods that each open one page.
 */
#include "DesktopLinks.h"

#include <tarvix/BuildSettings.h>

#include "engine/platform/Device.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"

// The values are matched to the struct's fields by position, so their order must follow its
// declaration.
DesktopLinkPages defaultLinkPages() {
  return {tarvix::build::kSocialPage1, tarvix::build::kSocialPage2, TARVIX_STUDIO_PAGE_1, TARVIX_STUDIO_PAGE_2};
}

void installDesktopLinks(DesktopHostBridge& bridge, const DesktopLinkPages& pages) {
  const std::pair<const char*, std::string> links[] = {
      {host_method::kOpenFacebook.name, pages.facebook},
      {host_method::kOpenInstagram.name, pages.instagram},
      {host_method::kOpenFacebookStudio.name, pages.studioFacebook},
      {host_method::kOpenInstagramStudio.name, pages.studioInstagram},
  };
  for (const auto& [method, url] : links) {
    // Each handler copies its address, because the table is gone once this function returns.
    bridge.registerMethod(method, DesktopHostBridge::VoidHandler([url = url] { engine::Device::openURL(url); }));
  }
}
