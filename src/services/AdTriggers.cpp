/*
 * Turns moments in a scene object's life into calls on the advertising controller. The controller
 * is looked up at the moment of use, not stored, so these components may outlive it or exist
 * before it.
 */
#include "services/AdTriggers.h"

#include "platform/engine/Log.h"
#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

void ShowAds::OnActivate() {
    if (!ShowOnEnable || !PluginsInitialization::isPluginInitialized) return;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ApplyMediationAlgoForInterstitials();
}

void showBanner::OnFirstFrame() {
    StartRoutine(ShowAfterDelay());
}

Routine showBanner::ShowAfterDelay() {
    // Scaled time: a page shown while the game stands still brings the banner once it runs.
    co_await Seconds(kDelaySeconds);
    // Both tests come after the wait, so plugins that finish initializing during the half second
    // still count.
    if (!PluginsInitialization::isPluginInitialized) co_return;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}

void ShowRectangularBanner::OnActivate() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!PluginsInitialization::isPluginInitialized || !ads) return;
    Log().info("Rectangular Banner Showed");
    ads->ShowRectangularBanner();
}

void ShowRectangularBanner::OnDeactivate() {
    AdsManager* ads = AdsManager::instance.Get();
    // Hiding does not ask for the plugin flag, unlike showing.
    if (!ads) return;
    Log().info("Rectangular Banner Disabled");
    ads->HideBannerRectangular();
}

}  // namespace stuntway::game
