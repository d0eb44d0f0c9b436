/*
 * Wires the two halves of the cross-promotion. One object pairs a schedule with a downloader and
 * links them by an event, while the menu's button passes its click to a BeaconPlugin on the panel.
 * Both take their addresses from CrossPromotionSettings.
 */
#include "scenes/PromotionButton.h"

#include "menus/MainMenu.h"
#include "platform/ui/RawImage.h"
#include "scenes/UiKit.h"
#include "services/BeaconPlugin.h"
#include "services/BeaconPluginInitializer.h"
#include "services/CrossPromotionSettings.h"
#include "services/UpdateManager.h"

namespace stuntway::game {

namespace {
constexpr ThemeId kTheme = ThemeId::Present;
}

void MakePromotionDownloader() {
    SceneObject& object = SceneObject::Create("Beacon Plugin");
    auto& schedule = object.AddComponent<UpdateManager>();
    auto& downloader = object.AddComponent<BeaconPluginInitializer>();
    downloader.contentHost = CrossPromotionSettings::Of(Engine::Current()).contentHost;
    Ref<BeaconPluginInitializer> self = &downloader;
    // The schedule knows nothing of the downloader; this listener is their only link here, and it
    // does nothing once the downloader is gone.
    schedule.redownload.AddPersistentListener([self] {
        if (self) self->DeleteAndRedownload();
    });
}

void MakePromotionButton(SceneObject& panel, Ref<MainMenu> menu) {
    const ColorTheme& theme = ui::Theme(kTheme);
    auto& promotion = panel.AddComponent<BeaconPlugin>();
    promotion.appDetailsAddress = CrossPromotionSettings::Of(Engine::Current()).appDetailsAddress;
    Ref<BeaconPlugin> self = &promotion;
    Button& button = ui::MakeButton(
        "Promotion", panel, {.anchor = {1.0f, 0.0f}, .size = {260.0f, 260.0f}, .offset = {-90.0f, 60.0f}}, "",
        [menu, self] {
            // The two Refs are tested apart, so the page still opens when the menu that plays the
            // sound is gone.
            if (menu) menu->ClickSound();
            if (self) self->OpenURL();
        },
        ui::ButtonStyle::Quiet, kTheme);
    SceneObject& frame = button.Object();
    SceneObject& picture = ui::MakeRect("Picture", frame, {.anchor = {0.5f, 0.42f}, .size = {190.0f, 170.0f}});
    auto& image = picture.AddComponent<RawImage>();
    image.raycastTarget = false;
    ui::MakeText("Caption", frame, {.anchor = {0.5f, 1.0f}, .size = {250.0f, 60.0f}, .offset = {0.0f, -10.0f}},
                 "Also try", 34, theme.text, TextAlign::Center, true);
    // The picture gets no texture here. The plugin receives the image to fill, which is why the
    // button itself has an empty label.
    promotion.adImage = &image;
}

}  // namespace stuntway::game
