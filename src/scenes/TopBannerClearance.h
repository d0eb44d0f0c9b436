#pragma once
// Keeps a menu's content clear of the top advert banner: while the banner is drawn, the object's
// rectangle (stretched over its parent) starts below it, so top bars and titles are never
// covered; when the banner goes, the content takes the whole screen again.
#include "platform/engine/Component.h"

namespace stuntway::game {

class TopBannerClearance : public Component {
public:
    void OnActivate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

}  // namespace stuntway::game
