#pragma once
// An advertising network the test drives by hand: a load waits until the test fills or fails
// it, and a shown video hears only the events the test raises (opening, rewarded, closed...).
// It counts what the game asked of it. Services with a reachability the test sets come with it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/BannerLayer.h"
#include "platform/system/DesktopApp.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/SystemServices.h"

namespace stuntway::testing {

/// What every scripted advert shares: its unit, its loads and whether one is ready.
struct ScriptedLoad {
    std::string unit;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
};

class ScriptedBanner final : public BannerView, public ScriptedLoad {
public:
    ScriptedBanner(std::string unitId, BannerSize bannerSize, AdPosition where,
                   std::vector<ScriptedBanner*>& registry)
        : size(bannerSize), position(where), registry_(registry) {
        unit = std::move(unitId);
        registry_.push_back(this);
    }
    ~ScriptedBanner() override { std::erase(registry_, this); }

    void Load(const AdRequest&) override { ++loads; }
    void Show() override {
        ++shows;
        hidden = false;
    }
    void Hide() override { hidden = true; }
    void Destroy() override { destroyed = true; }

    void Fill() {
        loaded = true;
        Loaded.Raise();
    }
    /// Drawn, as a network draws a loaded banner until it is hidden.
    bool Visible() const { return loaded && !hidden && !destroyed; }
    bool OnScreen() const override { return Visible(); }
    Rect2D ScreenArea(glm::vec2 screenSize) const override { return BannerLayer::AreaOf(size, position, screenSize); }

    BannerSize size;
    AdPosition position;
    bool hidden = false;
    bool destroyed = false;

private:
    std::vector<ScriptedBanner*>& registry_;
};

class ScriptedInterstitial final : public Interstitial, public ScriptedLoad {
public:
    ScriptedInterstitial(std::string unitId, std::vector<ScriptedInterstitial*>& registry,
                         std::vector<std::string>& shownLog)
        : registry_(registry), shownLog_(shownLog) {
        unit = std::move(unitId);
        registry_.push_back(this);
    }
    ~ScriptedInterstitial() override { std::erase(registry_, this); }

    void Load(const AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++shows;
        shownLog_.push_back(unit);
    }
    void Fill() {
        loaded = true;
        Loaded.Raise();
    }

private:
    std::vector<ScriptedInterstitial*>& registry_;
    std::vector<std::string>& shownLog_;
};

class ScriptedVideo final : public RewardedVideo, public ScriptedLoad {
public:
    void Load(const AdRequest&, const std::string& unitId) override {
        ++loads;
        unit = unitId;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++shows;
    }
    void Fill() {
        loaded = true;
        Loaded.Raise();
    }
    /// The whole of a video watched to the end: opening, started, rewarded, closed.
    void WatchToTheEnd() {
        Opening.Raise();
        Started.Raise();
        Rewarded.Raise(AdReward{.type = "coins", .amount = 1.0});
        Closed.Raise();
    }
};

class ScriptedAdNetwork final : public EngineSystem, public AdNetwork {
public:
    std::unique_ptr<BannerView> CreateBanner(std::string unitId, BannerSize size,
                                             AdPosition position) override {
        return std::make_unique<ScriptedBanner>(std::move(unitId), size, position, banners);
    }
    std::unique_ptr<Interstitial> CreateInterstitial(std::string unitId) override {
        ++interstitialsMade;
        return std::make_unique<ScriptedInterstitial>(std::move(unitId), interstitials, interstitialsShown);
    }
    RewardedVideo& SharedRewardedVideo() override { return video; }
    bool IsAdvertShown() const override { return advertShown; }

    /// The live banner at `position`, or nullptr.
    ScriptedBanner* Banner(AdPosition position) const {
        auto it = std::find_if(banners.rbegin(), banners.rend(),
                               [position](const ScriptedBanner* b) { return b->position == position; });
        return it == banners.rend() ? nullptr : *it;
    }
    /// The live interstitial of `unit` made last, or nullptr.
    ScriptedInterstitial* InterstitialOf(const std::string& unit) const {
        auto it = std::find_if(interstitials.rbegin(), interstitials.rend(),
                               [&unit](const ScriptedInterstitial* i) { return i->unit == unit; });
        return it == interstitials.rend() ? nullptr : *it;
    }
    /// Fills every load under way.
    void FillAll() {
        for (ScriptedBanner* banner : std::vector(banners)) banner->Fill();
        for (ScriptedInterstitial* ad : std::vector(interstitials)) ad->Fill();
        video.Fill();
    }

    std::vector<ScriptedBanner*> banners;
    std::vector<ScriptedInterstitial*> interstitials;
    int interstitialsMade = 0;
    /// What IsAdvertShown reports; the test sets it.
    bool advertShown = false;
    /// The unit of every interstitial shown, in order; the advert itself is gone once replaced.
    std::vector<std::string> interstitialsShown;
    ScriptedVideo video;
};

/// Adds the system services to `engine` with a reachability the test sets through the
/// returned app; the data folder must outlive the engine.
inline DesktopApp& AddReachabilityServices(Engine& engine, const std::filesystem::path& dataDir,
                                           bool online) {
    SystemParts parts = MakeDesktopSystem(engine.Queue(), {.dataDir = dataDir, .headless = true});
    auto& app = static_cast<DesktopApp&>(*parts.app);
    app.ForceReachability(online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
    engine.AddSystem<SystemServices>(std::move(parts));
    return app;
}

}  // namespace stuntway::testing
