/*
 * Ties one banner's load state to its strip on the shared canvas. The strip is made in the
 * callback handed to the loader, and that callback, Show and Hide all end in Refresh, which
 * applies whatever OnScreen says.
 */
#include "platform/sdk/StandInBannerView.h"

#include "platform/engine/Log.h"

namespace stuntway {

StandInBannerView::StandInBannerView(StandInAdParts parts, std::string unitId, BannerSize size,
                                     AdPosition position)
    : parts_(parts), unitId_(std::move(unitId)), size_(size), position_(position) {}

StandInBannerView::~StandInBannerView() {
    parts_.banners.Remove(strip_);
}

void StandInBannerView::Load(const AdRequest&) {
    if (destroyed_) {
        Log().warn("ads: banner '{}' loaded after it was destroyed", unitId_);
        return;
    }
    load_.Start(parts_.loader, unitId_, [this] {
        // A further load reuses the strip that is already there, so one banner never stacks two.
        if (!strip_) strip_ = parts_.banners.MakeStrip(unitId_, size_, position_);
        Refresh();
    });
}

// Before the first load there is no strip, so this only records the wish.
void StandInBannerView::Show() {
    hidden_ = false;
    Refresh();
}

void StandInBannerView::Hide() {
    hidden_ = true;
    Refresh();
}

void StandInBannerView::Destroy() {
    destroyed_ = true;
    parts_.banners.Remove(strip_);
}

bool StandInBannerView::OnScreen() const {
    return load_.IsLoaded() && !hidden_ && !destroyed_;
}

Rect2D StandInBannerView::ScreenArea(glm::vec2 screenSize) const {
    return BannerLayer::AreaOf(size_, position_, screenSize);
}

void StandInBannerView::Refresh() {
    parts_.banners.SetVisible(strip_, OnScreen());
}

}  // namespace stuntway
