// The native host's method names, exactly as the host knows them. Callers use these, never literals,
// so a typo fails to build instead of becoming a call the host silently ignores.
#pragma once

#include <string_view>

namespace Pelanor::hostMethods {

inline constexpr std::string_view GetChannel = "GetChannel";              // → string
inline constexpr std::string_view GetLoginFlag = "GetLoginFlag";          // → bool
inline constexpr std::string_view loginVivoAccount = "loginVivoAccount";  // starts the store login
inline constexpr std::string_view DoExit = "DoExit";                      // the host closes the app
inline constexpr std::string_view GoPrivacy = "GoPrivacy";                // with no argument or 1
inline constexpr std::string_view GoMoreGame = "GoMoreGame";              // with 1
inline constexpr std::string_view AddBannerAds = "AddBannerAds";          // with 1
inline constexpr std::string_view DestoryAds = "DestoryAds";              // with 1
inline constexpr std::string_view ShowInt = "ShowInt";                    // with the advert type

}  // namespace Pelanor::hostMethods
