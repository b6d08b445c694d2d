#pragma once
// The host's static methods as the bridge calls them: name and JNI signature. Both backends
// (the desktop registry and the JNI lookup) key on these, so a host that spells one
// differently simply lacks that method.

namespace host_method {

struct Method {
  const char* name;
  const char* signature;
};

inline constexpr Method kFetchVideo{"fetchHeyzapVideoAd", "()V"};
inline constexpr Method kIsVideoAvailable{"isHeyzapAvailable", "()Z"};
inline constexpr Method kShowVideo{"showHeyzapVideoAdWithCallBack", "()V"};
/// Receives (text, picture path): the facade swaps its two arguments.
inline constexpr Method kShare{"showShareImageWithText", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr Method kCheckConnection{"checkForInternetConnection", "()Z"};
inline constexpr Method kOpenFacebook{"open_facebook", "()V"};
inline constexpr Method kOpenInstagram{"open_instagram", "()V"};
inline constexpr Method kOpenFacebookStudio{"open_facebook_quenmar", "()V"};
inline constexpr Method kOpenInstagramStudio{"open_instagram_quenmar", "()V"};

inline constexpr Method kAll[] = {kFetchVideo,    kIsVideoAvailable,   kShowVideo,
                                  kShare,         kCheckConnection,    kOpenFacebook,
                                  kOpenInstagram, kOpenFacebookStudio, kOpenInstagramStudio};

}  // namespace host_method
