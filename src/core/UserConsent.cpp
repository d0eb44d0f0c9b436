/*
 * Skips the consent question when an acceptance is stored, and otherwise leaves the panel up until
 * Ok or No. Both answers hide the panel, give back the top banner and start the same main menu
 * load, but only Ok writes the stored key. While the question shows, each late frame hides the
 * banners again.
 */
#include "core/UserConsent.h"

#include "core/SceneLoadRoutine.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/SystemServices.h"
#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

bool UserConsent::ConsentStored() {
    return StoredSettings::Main().GetInt(kConsentKey) != 0;
}

void UserConsent::OnFirstFrame() {
    // The medium rectangle would sit over the question and the loader.
    if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBannerRectangular();
    if (QuestionShown()) HideBanners();
    if (ConsentStored()) {
        HideQuestion();
        StartLoader();
        return;
    }
    if (loadingDialog) loadingDialog->SetActive(false);
    Object().SetActive(true);
}

void UserConsent::OnLateFrame() {
    if (QuestionShown()) HideBanners();
}

// No stores nothing, so after it the inactive panel is what ends the banner hiding.
bool UserConsent::QuestionShown() const {
    const SceneObject* panel = Object().Child(0);
    return panel && panel->ActiveInHierarchy() && !ConsentStored();
}

void UserConsent::HideBanners() {
    // No advert before the player has answered: the banners load on their own time, and a
    // loaded banner shows until it is hidden.
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->HideBanner();
        ads->HideBannerRectangular();
        // Set whenever the controller exists, whether or not a banner was up, so the answer asks
        // for the top banner either way.
        bannerHidden_ = true;
    }
}

// Shows the banner only if this component hid it; with a stored acceptance the flag is still false
// and nothing is shown.
void UserConsent::GiveBannerBack() {
    AdsManager* ads = AdsManager::instance.Get();
    if (bannerHidden_ && ads) ads->ShowBanner();
    bannerHidden_ = false;
}

void UserConsent::Ok() {
    PluginsInitialization::isConsent = true;
    HideQuestion();
    StoredSettings::Main().SetInt(kConsentKey, 1);
    if (loadingDialog) loadingDialog->SetActive(true);
    StartLoader();
}

void UserConsent::No() {
    PluginsInitialization::isConsent = true;
    HideQuestion();
    StartLoader();
}

void UserConsent::PrivacyPolicy() {
    auto* services = Engine::Current().GetSystem<SystemServices>();
    if (!services) {
        Log().warn("UserConsent: no system services; the privacy page is not opened");
        return;
    }
    services->Urls().Open(privacyPolicyUrl);
}

void UserConsent::HideQuestion() {
    if (auto* panel = Object().Child(0)) panel->SetActive(false);
    GiveBannerBack();
}

void UserConsent::StartLoader() {
    // The routine takes the name by value, since it runs on over later frames.
    StartRoutine(LoadSceneBehindBar(std::string(scenes::kMainMenu), loadingImage));
}

}  // namespace stuntway::game
