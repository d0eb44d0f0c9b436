#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/system/App.h"

namespace stuntway {

struct DesktopAppSettings {
    std::string packageIdentifier = "org.stuntway.game";
    /// When set, Reachability() reports this instead of looking at the machine (`--offline`,
    /// tests).
    std::optional<NetworkReachability> forcedReachability;
};

/// The desktop program. Reachability comes from the machine's network interfaces; quitting
/// calls the hook the main loop installs, or else ends the running engine.
class DesktopApp final : public App {
public:
    explicit DesktopApp(DesktopAppSettings settings = {});

    /// Replaces the default quit (ending the running engine's loop).
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    void ForceReachability(std::optional<NetworkReachability> reachability) {
        settings_.forcedReachability = reachability;
    }
    bool QuitRequested() const { return quitRequested_; }

    void Quit() override;
    std::string_view PackageIdentifier() const override { return settings_.packageIdentifier; }
    NetworkReachability Reachability() const override;

private:
    DesktopAppSettings settings_;
    std::function<void()> quitHandler_;
    bool quitRequested_ = false;
};

}  // namespace stuntway
