/*
 * Assembles two overlay canvases in code, one for loading and one for failed saves. Each builder
 * puts a canvas, a stretched rect and a controlling component on the root it is given, then hangs
 * one hidden child below it that holds the visible parts. The controlling component is handed
 * pointers to the widgets inside that child, so the widgets must live as long as it uses them.
 */
#include "scenes/GamePrefabs.h"

#include "core/LoadingScreen.h"
#include "core/SaveFailureNotice.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "scenes/LoadingDressing.h"
#include "scenes/AdvertClearance.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

namespace {
// Above every screen, so the panel covers whatever the scenes show while they change.
constexpr int kLoadingSortOrder = 1000;
// Above the loading panel too: the player must see it whatever screen is up.
constexpr int kNoticeSortOrder = 1100;
}  // namespace

void BuildLoadingScreen(SceneObject& root) {
    root.AddComponent<Canvas>().sortOrder = kLoadingSortOrder;
    root.AddComponent<RectTransform>().Stretch();
    auto& screen = root.AddComponent<LoadingScreen>();

    SceneObject& panel = ui::MakeFill("Loading Panel", root);
    const ColorTheme& theme = ui::Theme();
    ui::AddImage(panel, glm::vec4(0.05f, 0.06f, 0.09f, 1.0f));
    auto& dressing = panel.AddComponent<LoadingDressing>();
    // The clearance component goes on this inner rect and not on the panel, so the opaque backdrop
    // keeps filling the whole canvas.
    SceneObject& content = ui::MakeFill("Content", panel);
    content.AddComponent<AdvertClearance>();
    ui::AddImage(ui::MakeRect("Glow", content, {.anchor = {0.5f, 0.45f}, .size = {1500.0f, 900.0f}}),
                 glm::vec4(glm::vec3(theme.glow), 0.3f), sprite_names::kGlow)
        .raycastTarget = false;
    // The frame is 976 by 616 around a picture of 960 by 600, so (976 - 960) / 2 = 8 units of the
    // edge colour show on each side.
    SceneObject& frame =
        ui::MakeRect("Picture Frame", content, {.anchor = {0.5f, 0.45f}, .size = {976.0f, 616.0f}});
    ui::AddImage(frame, theme.panelEdge, sprite_names::kWhite).raycastTarget = false;
    auto& picture = ui::MakeRect("Era Picture", frame, {.anchor = {0.5f, 0.5f}, .size = {960.0f, 600.0f}})
                        .AddComponent<RawImage>();
    picture.raycastTarget = false;
    dressing.picture = &picture;
    ui::MakeDisplayText("Title", content,
                        {.anchor = {0.5f, 0.0f}, .size = {1400.0f, 130.0f}, .offset = {0.0f, 20.0f}},
                        "STUNTWAY", 110, theme.accent);
    dressing.tip = &ui::MakeText(
        "Tip", content, {.anchor = {0.5f, 1.0f}, .size = {1400.0f, 70.0f}, .offset = {0.0f, -150.0f}}, "", 40,
        theme.text);
    screen.loadingImage = &ui::MakeProgressBar(
        "Progress Bar", content, {.anchor = {0.5f, 1.0f}, .size = {900.0f, 36.0f}, .offset = {0.0f, -90.0f}},
        0.0f);
    // Only the panel is switched off, once its parts are wired; the root and its LoadingScreen
    // keep their own active state.
    panel.SetActive(false);
}

void BuildSaveFailureNotice(SceneObject& root) {
    root.AddComponent<Canvas>().sortOrder = kNoticeSortOrder;
    root.AddComponent<RectTransform>().Stretch();
    auto& notice = root.AddComponent<SaveFailureNotice>();
    SceneObject& banner =
        ui::MakeRect("Banner", root, {.anchor = {0.5f, 0.06f}, .size = {1500.0f, 72.0f}});
    ui::AddImage(banner, glm::vec4(0.45f, 0.07f, 0.06f, 0.92f));
    // At 1460 by 60 in a banner of 1500 by 72, the text keeps a margin of 20 at the ends and 6
    // above and below.
    notice.message = &ui::MakeText("Message", banner, {.anchor = {0.5f, 0.5f}, .size = {1460.0f, 60.0f}}, "", 30,
                                   glm::vec4(1.0f));
    banner.SetActive(false);
}

}  // namespace stuntway::game
