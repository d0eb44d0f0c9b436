/*
 * Shows one full-screen advert at a time on a single reused set of scene objects. Open stores the
 * callbacks and fixes the closing time, and each Advance compares that time with the clock, offers
 * the close control once it is reached and rewrites the countdown text. Close, reached from the
 * button, the caller or a lost root, hides the objects and reports the end. Times must come from
 * the same clock as the `now` given to Open.
 */
#include "platform/sdk/AdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteArt.h"
#include "platform/sdk/AdLook.h"
#include "platform/ui/Button.h"

namespace stuntway {

namespace {
// Twice as wide as tall, like the 1280 by 640 rectangle in Build, so the picture is not distorted.
constexpr int kPictureWidth = 512;
constexpr int kPictureHeight = 256;
}  // namespace

// Destroying the overlay while an advert shows does not run its `closed` callback.
AdOverlay::~AdOverlay() {
    if (root_) Component::Destroy(*root_);
}

void AdOverlay::Build() {
    using namespace ad_look;
    const auto& theme = Theme();
    SceneObject& root = MakeRootCanvas(kRootName, kSortOrder);
    root_ = Ref<SceneObject>(root);

    // The blocker catches every pointer, so nothing underneath hears a press while it shows.
    AddImage(MakeFill("AdBlocker", root), glm::vec4(0.02f, 0.02f, 0.05f, 0.92f));

    SceneObject& panel = MakeRect("AdPanel", root, {0.5f, 0.5f}, {1500.0f, 940.0f});
    AddImage(panel, glm::vec4(1.0f), sprite_names::kPanel);
    AddText(MakeRect("AdTitle", panel, {0.5f, 0.0f}, {1200.0f, 80.0f}, {0.0f, 50.0f}),
            std::string(kAdvertisement), 56, theme.text, true);

    SceneObject& picture = MakeRect(kPictureName, panel, {0.5f, 0.5f}, {1280.0f, 640.0f}, {0.0f, 10.0f});
    picture_ = Ref<RawImage>(picture.AddComponent<RawImage>());
    auto& pictureButton = picture.AddComponent<Button>();
    // Keys and the gamepad never follow the advert out of the game by accident.
    pictureButton.navigable = false;
    pictureButton.onClick.AddListener([this] {
        if (open_ && callbacks_.clicked) callbacks_.clicked();
    });

    countdown_ =
        Ref<Text>(AddText(MakeRect("AdCountdown", panel, {0.5f, 1.0f}, {900.0f, 70.0f}, {0.0f, -45.0f}), {},
                          44, theme.textDim));

    SceneObject& close = MakeRect(kCloseButtonName, panel, {1.0f, 0.0f}, {110.0f, 110.0f}, {-24.0f, 24.0f});
    AddImage(close, glm::vec4(1.0f), sprite_names::kButton);
    auto& closeButton = close.AddComponent<Button>();
    // Escape and the gamepad's B close it too, once it shows, as a dialogue's close does.
    closeButton.cancel = true;
    closeButton.defaultFocus = true;
    closeButton.onClick.AddListener([this] {
        // The button also answers to cancel, so the flag refuses a close before the countdown has
        // ended.
        if (closable_) Close();
    });
    AddText(MakeFill("Label", close), "X", 64, theme.text, true);
    closeButton_ = Ref<SceneObject>(close);
}

bool AdOverlay::Open(FullScreenKind kind, const std::string& unitId, double closeAfterSeconds,
                     FullScreenCallbacks callbacks, double now) {
    if (open_) {
        Log().warn("ads: an advert is already on screen; '{}' is not shown", unitId);
        return false;
    }
    if (!root_) Build();
    // After a rebuild `pictureUnit_` may still match while the new RawImage has no texture, so
    // both are tested.
    if (pictureUnit_ != unitId || !picture_->texture) {
        picture_->texture = ad_look::Picture(unitId, kPictureWidth, kPictureHeight);
        pictureUnit_ = unitId;
    }
    kind_ = kind;
    callbacks_ = std::move(callbacks);
    closeAt_ = now + closeAfterSeconds;
    open_ = true;
    closable_ = false;
    closeButton_->SetActive(false);
    root_->SetActive(true);
    // Runs last because it needs the state set above. With a delay of 0 it offers the close
    // control at once, and `earned` then runs before Open returns.
    Advance(now);
    return true;
}

void AdOverlay::Advance(double now) {
    if (!open_) return;
    if (!root_) {
        // Someone destroyed the overlay's objects: the advert counts as closed unwatched.
        Log().warn("ads: the advert overlay was destroyed while an advert showed");
        Close();
        return;
    }
    // `closable_` lets this happen once per advert, so a reward is reported only once.
    if (!closable_ && now >= closeAt_) OfferClose();
    ShowCountdown(now);
}

void AdOverlay::OfferClose() {
    closable_ = true;
    closeButton_->SetActive(true);
    if (kind_ == FullScreenKind::RewardedVideo && callbacks_.earned) callbacks_.earned();
}

// With 2.4 seconds left this shows 3. With 3.0000001 left the margin gives 2.9999991, which also
// shows 3, not 4.
void AdOverlay::ShowCountdown(double now) {
    // Whole seconds left, rounded up; the margin keeps frame-sum rounding from showing one more.
    const int left = static_cast<int>(std::ceil(closeAt_ - now - 1e-6));
    if (kind_ == FullScreenKind::RewardedVideo) {
        countdown_->text = closable_ ? std::string("Reward earned") : fmt::format("Reward in {}", left);
    } else {
        countdown_->text = closable_ ? std::string() : fmt::format("Close in {}", left);
    }
}

void AdOverlay::Close() {
    if (!open_) return;
    open_ = false;
    closable_ = false;
    if (root_) root_->SetActive(false);
    // The callback is moved out and the state cleared first, so `closed` may call Open for another
    // advert without being refused or having the new callbacks wiped.
    auto closed = std::move(callbacks_.closed);
    callbacks_ = {};
    if (closed) closed();
}

}  // namespace stuntway
