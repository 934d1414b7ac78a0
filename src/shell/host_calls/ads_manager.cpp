/*
 * Forwards each advert request to the native host through HostCall, which absorbs a missing host
 * or an exception, so callers get false instead of a throw.
 */
#include "shell/host_calls/ads_manager.h"

#include "shell/host_calls/host_call.h"
#include "shell/host_calls/host_methods.h"

namespace Pelanor {

bool AdsManager::InitBanner(engine::Engine& e) { return HostCall::call(e, hostMethods::AddBannerAds, 1); }

bool AdsManager::DestoryBanner(engine::Engine& e) { return HostCall::call(e, hostMethods::DestoryAds, 1); }

bool AdsManager::ShowIntl(engine::Engine& e, int type) { return HostCall::call(e, hostMethods::ShowInt, type); }

}  // namespace Pelanor
