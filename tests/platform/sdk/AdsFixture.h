#pragma once
// An engine with the interface system and the stand-in advertising network on a desktop app
// whose reachability the test sets, plus a recorder that writes every advert event as one word.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/sdk/StandInAdNetwork.h"
#include "platform/system/DesktopApp.h"
#include "platform/ui/UiFixture.h"

namespace stuntway::testing {

struct AppHolder {
    DesktopApp app{DesktopAppSettings{.forcedReachability = NetworkReachability::ViaLocalNetwork}};
};

class AdsFixture : protected AppHolder, public UiFixture {
protected:
    explicit AdsFixture(StandInAdSettings settings = {.loadLatencySeconds = 0.0})
        : network_(engine().AddSystem<StandInAdNetwork>(ReachabilityOf(app), settings)) {}

    StandInAdNetwork& Network() { return network_; }
    void SetOnline(bool online) {
        app.ForceReachability(online ? NetworkReachability::ViaLocalNetwork
                                     : NetworkReachability::NotReachable);
    }

    void Record(BannerView& banner) {
        Keep(banner.Loaded.Subscribe([this] { events_.push_back("loaded"); }));
        Keep(banner.FailedToLoad.Subscribe(
            [this](const std::string& m) { events_.push_back("failed: " + m); }));
    }
    void Record(Interstitial& ad) {
        Keep(ad.Loaded.Subscribe([this] { events_.push_back("loaded"); }));
        Keep(ad.FailedToLoad.Subscribe([this](const std::string& m) { events_.push_back("failed: " + m); }));
        Keep(ad.Opened.Subscribe([this] { events_.push_back("opened"); }));
        Keep(ad.Closed.Subscribe([this] { events_.push_back("closed"); }));
    }
    void Record(RewardedVideo& video) {
        Keep(video.Loaded.Subscribe([this] { events_.push_back("loaded"); }));
        Keep(video.FailedToLoad.Subscribe(
            [this](const std::string& m) { events_.push_back("failed: " + m); }));
        Keep(video.Opening.Subscribe([this] { events_.push_back("opening"); }));
        Keep(video.Started.Subscribe([this] { events_.push_back("started"); }));
        Keep(video.Rewarded.Subscribe([this](const AdReward& r) {
            events_.push_back(fmt::format("rewarded {} {}", r.type, r.amount));
        }));
        Keep(video.Closed.Subscribe([this] { events_.push_back("closed"); }));
        Keep(video.LeftApplication.Subscribe([this] { events_.push_back("left"); }));
    }

    /// The close control, when it is on screen.
    SceneObject* CloseButton() { return SceneObject::Find("AdCloseButton"); }
    /// Taps the close control and runs the frames that deliver the tap and its event.
    void TapClose() {
        SceneObject* close = CloseButton();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(Ui().TapObject(*close));
        RunFrames(2);
    }

    std::vector<std::string> events_;

private:
    void Keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    StandInAdNetwork& network_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace stuntway::testing
