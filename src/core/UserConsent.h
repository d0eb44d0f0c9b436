#pragma once
// The consent question of the start-up scene. The panel (the object's first child) asks once;
// accepting is stored under "UserConsent" and suppresses the question for good, declining
// suppresses it only for this pass. Both go on to the main menu behind the component's own
// progress bar. While the question shows no banner does: one that loads or is shown during a
// frame, by whatever component, is hidden again at the frame's end, before it is drawn; the
// answer gives the top banner back to the screens that follow.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class Image;
}

namespace stuntway::game {

class UserConsent : public Component {
public:
    static constexpr std::string_view kConsentKey = "UserConsent";

    /// Range 0..10; no operation reads it.
    float LoadingWaitTime = 5.0f;
    /// The progress bar of the consent loader.
    Ref<Image> loadingImage;
    /// The dialog that holds the progress bar.
    Ref<SceneObject> loadingDialog;
    /// The privacy-policy page; set by the scene from the game's addresses.
    std::string privacyPolicyUrl;

    /// True when the player has accepted in this or an earlier run.
    static bool ConsentStored();

    void Ok();
    void No();
    void PrivacyPolicy();

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    bool QuestionShown() const;
    void HideBanners();
    void GiveBannerBack();
    void HideQuestion();
    void StartLoader();

    bool bannerHidden_ = false;
};

}  // namespace stuntway::game
