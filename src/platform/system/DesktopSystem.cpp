/*
 * Turns the command-line settings into one set of service objects, swapping in other
 * implementations for offline and headless runs. The queue goes to whichever HTTP client is built,
 * and the finished parts are returned by value.
 */
#include "platform/system/DesktopSystem.h"

#include "platform/system/CurlHttpClient.h"
#include "platform/system/DesktopAndroidBridge.h"
#include "platform/system/DesktopApp.h"
#include "platform/system/LocalFiles.h"
#include "platform/system/OfflineHttpClient.h"
#include "platform/system/ProcessUrlOpener.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SdlRumble.h"

namespace stuntway {

SystemParts MakeDesktopSystem(MainThreadQueue& queue, const DesktopSystemSettings& settings) {
    SystemParts parts{.dataFolder = DataFolder::Locate({.overridePath = settings.dataDir})};
    DesktopAppSettings app{.packageIdentifier = settings.packageIdentifier};
    if (settings.offline) app.forcedReachability = NetworkReachability::NotReachable;
    // Comes after the offline check, so with both flags set reachability reads as local network
    // while HTTP still uses the offline client.
    if (settings.online) app.forcedReachability = NetworkReachability::ViaLocalNetwork;
    parts.app = std::make_unique<DesktopApp>(app);
    parts.files = std::make_unique<LocalFiles>();
    // Offline means no request at all, whatever part of the game asks.
    if (settings.offline) {
        parts.http = std::make_unique<OfflineHttpClient>(queue);
    } else {
        parts.http = std::make_unique<CurlHttpClient>(queue, settings.http);
    }
    if (settings.headless) {
        parts.urls = std::make_unique<RecordingUrlOpener>();
    } else {
        parts.urls =
            std::make_unique<ProcessUrlOpener>(UrlOpenerSettings{.command = settings.urlOpenerCommand});
    }
    parts.rumble = std::make_unique<SdlRumble>();
    // The bridge keeps a reference to the rumble, so the rumble is made first; it lives on the
    // heap and stays put when the parts move.
    parts.bridge = std::make_unique<DesktopAndroidBridge>(*parts.rumble);
    parts.zipLimits = settings.zipLimits;
    parts.imageLimits = settings.imageLimits;
    return parts;
}

}  // namespace stuntway
