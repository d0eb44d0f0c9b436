#pragma once
// The desktop's implementations of the outside-services pieces, chosen from the command line.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/HttpClient.h"
#include "platform/system/SystemServices.h"

namespace stuntway {

class MainThreadQueue;

struct DesktopSystemSettings {
    /// `--data-dir`; otherwise the XDG data folder.
    std::optional<std::filesystem::path> dataDir;
    /// `--offline`: reachability reads as not reachable, and no HTTP request is sent.
    bool offline = false;
    /// `--online`: reachability reads as reachable over the local network, so runs that show
    /// adverts do not depend on the machine's interfaces.
    bool online = false;
    /// `--headless`: addresses are recorded, not opened.
    bool headless = false;
    std::string packageIdentifier = "org.stuntway.game";
    std::string urlOpenerCommand = "xdg-open";
    HttpSettings http;
    ZipLimits zipLimits;
    ImageLimits imageLimits;
};

/// Builds the desktop parts: local files, libcurl (nothing when offline), xdg-open (or a recorder when headless),
/// interface-based reachability, SDL rumble behind the bridge stand-in. `queue` must outlive
/// them.
SystemParts MakeDesktopSystem(MainThreadQueue& queue, const DesktopSystemSettings& settings);

}  // namespace stuntway
