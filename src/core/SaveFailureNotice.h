#pragma once
// The notice that progress cannot be saved. When the stored settings fail to reach the disk
// (a full or read-only data folder), the save store makes this notice from the prefab
// "SaveFailureNotice" once per run; it shows the reason for kShownSeconds of real time above
// every screen and then hides. The log line comes from the stored settings themselves.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class SaveFailureNotice : public Component {
public:
    static constexpr std::string_view kPrefabName = "SaveFailureNotice";
    static constexpr double kShownSeconds = 8.0;

    /// The banner's text; the banner is the object's first child.
    Ref<Text> message;

    /// Shows "Progress cannot be saved: <why>" and hides it after kShownSeconds.
    void Show(std::string_view why);

    void OnCreate() override;

private:
    Routine HideLater();
};

}  // namespace stuntway::game
