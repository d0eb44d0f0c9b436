#pragma once
// The full-screen advert: a persistent canvas above every other one, with a blocker that
// catches every pointer, a panel marked "Advertisement" with the unit's picture, a countdown
// and a close control ("AdCloseButton") that appears when the countdown ends. One advert shows
// at a time. The objects are built on first use and kept; headless they exist all the same, so
// scripted taps reach the close control.
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace stuntway {

enum class FullScreenKind { Interstitial, RewardedVideo };

/// What the overlay reports to the advert it shows, on the main thread during the frame.
struct FullScreenCallbacks {
    /// A rewarded video ran to the end of its countdown.
    std::function<void()> earned;
    /// The player pressed the advert's picture.
    std::function<void()> clicked;
    std::function<void()> closed;
};

class AdOverlay {
public:
    static constexpr int kSortOrder = std::numeric_limits<int>::max();
    static constexpr const char* kRootName = "AdOverlay";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr const char* kPictureName = "AdPicture";

    AdOverlay() = default;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;
    ~AdOverlay();

    bool IsOpen() const { return open_; }
    /// Shows an advert at real time `now` whose close control appears `closeAfterSeconds`
    /// later. False, with a log line, when one is open already.
    [[nodiscard]] bool Open(FullScreenKind kind, const std::string& unitId, double closeAfterSeconds,
                            FullScreenCallbacks callbacks, double now);
    /// Runs the countdown up to real time `now`.
    void Advance(double now);
    /// Closes the open advert; an unfinished rewarded video earns nothing.
    void Close();

    /// The overlay's root object; nullptr before the first advert.
    SceneObject* Root() const { return root_.Get(); }

private:
    void Build();
    void ShowCountdown(double now);
    void OfferClose();

    Ref<SceneObject> root_;
    Ref<SceneObject> closeButton_;
    Ref<Text> countdown_;
    Ref<RawImage> picture_;
    std::string pictureUnit_;
    FullScreenKind kind_ = FullScreenKind::Interstitial;
    FullScreenCallbacks callbacks_;
    double closeAt_ = 0.0;
    bool open_ = false;
    bool closable_ = false;
};

}  // namespace stuntway
