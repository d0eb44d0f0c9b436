#pragma once
// A banner advert at a fixed place on the screen. Once loaded it shows until hidden, as mobile
// networks do; Show and Hide toggle it afterwards. Events are raised on the main thread.
#include <string>

#include "platform/engine/Event.h"
#include "platform/render/Rect2D.h"
#include "platform/sdk/AdTypes.h"

namespace stuntway {

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Removes the banner for good; later calls are ignored.
    virtual void Destroy() = 0;
    /// Drawn now: loaded, not hidden and not destroyed.
    virtual bool OnScreen() const = 0;
    /// Where it is drawn (or would be) on a screen of `screenSize` pixels, in pixels.
    virtual Rect2D ScreenArea(glm::vec2 screenSize) const = 0;

    Event<> Loaded;
    /// Carries the network's reason.
    Event<const std::string&> FailedToLoad;
};

}  // namespace stuntway
