/*
 * Builds a plain screen with its own camera, a backdrop, a title and a centred row of buttons,
 * each running the handler it was given.
 */
#include "scenes/ScaffoldScreen.h"

#include "core/LoadingScreen.h"
#include "platform/render/Camera.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

void BuildScaffoldScreen(const std::string& title, std::vector<OnwardButton> buttons) {
    const ColorTheme& theme = ui::Theme();
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.SetClear(CameraClear::Color);
    camera.SetClearColor(glm::vec4(0.06f, 0.08f, 0.13f, 1.0f));
    SceneObject& canvas = ui::MakeCanvas("Canvas", 0);
    ui::AddImage(ui::MakeFill("Backdrop", canvas), glm::vec4(0.08f, 0.1f, 0.16f, 1.0f));
    ui::MakeText("Title", canvas, {.anchor = {0.5f, 0.3f}, .size = {1600.0f, 160.0f}}, title, 110, theme.text,
                 TextAlign::Center, true);
    const float count = static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Centres a row of any length: two buttons stand at -230 and 230, three at -460, 0 and
        // 460.
        const float x = (static_cast<float>(i) - (count - 1.0f) / 2.0f) * 460.0f;
        ui::MakeButton(buttons[i].label, canvas,
                       {.anchor = {0.5f, 0.65f}, .size = {400.0f, 120.0f}, .offset = {x, 0.0f}},
                       buttons[i].label, std::move(buttons[i].onClick));
    }
}

// The loading screen is looked up at the click, not when the handler is made, so it may be created
// later. Without one the click does nothing.
std::function<void()> ThroughLoadingScreen(std::string scene) {
    return [scene = std::move(scene)] {
        if (auto* screen = LoadingScreen::Instance()) screen->LoadScene(scene);
    };
}

}  // namespace stuntway::game
