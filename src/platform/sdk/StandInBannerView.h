#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/StandInAdParts.h"

namespace stuntway {

/// A banner of the stand-in network: a strip on the banner canvas, drawn while it is loaded and
/// not hidden.
class StandInBannerView final : public BannerView {
public:
    StandInBannerView(StandInAdParts parts, std::string unitId, BannerSize size, AdPosition position);
    ~StandInBannerView() override;

    void Load(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool OnScreen() const override;
    Rect2D ScreenArea(glm::vec2 screenSize) const override;

private:
    void Refresh();

    StandInAdParts parts_;
    std::string unitId_;
    BannerSize size_;
    AdPosition position_;
    Ref<SceneObject> strip_;
    AdToken token_ = std::make_shared<int>();
    AdLoadState load_{token_, Loaded, FailedToLoad};
    bool hidden_ = false;
    bool destroyed_ = false;
};

}  // namespace stuntway
