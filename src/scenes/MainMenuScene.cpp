/*
 * Assembles the main menu: a 3D stage with the player's current car, and over it a canvas whose
 * MainMenu component switches between the main, settings, quit and daily reward panels.
 * BuildMainMenuScene creates all four panel objects before filling any, because their buttons
 * refer to one another. Buttons hold Refs to the menu and call it when clicked; in the settings
 * panel, controls also call the SettingsPanel component, which in turn holds pointers to the
 * widgets it works with. Panels change through OpenPanel, and only the main one is left active at
 * the end of the build.
 */
#include "scenes/MainMenuScene.h"

#include <array>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "menus/MainMenu.h"
#include "menus/SettingsPanel.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "scenes/DailyRewardScreen.h"
#include "scenes/MainMenuButton.h"
#include "scenes/MenuStage.h"
#include "scenes/PromotionButton.h"
#include "scenes/UiKit.h"
#include "services/GameAddresses.h"

namespace stuntway::game {

namespace {

using ui::Place;
// The menu keeps this one look whichever era the player last chose.
constexpr ThemeId kTheme = ThemeId::Present;

// The name identifies the scene object and the label is what the player reads; they differ only
// for the steering wheel, shortened to "Wheel" to suit its button.
struct ControllerChoice {
    const char* name;
    const char* label;
};
// In the vehicle controller's numbering: buttons, tilt, steering wheel, joystick.
constexpr std::array<ControllerChoice, 4> kControllers{{
    {"Buttons", "Buttons"},
    {"Tilt", "Tilt"},
    {"Steering Wheel", "Wheel"},
    {"Joystick", "Joystick"},
}};

// The title and its tagline stand top left over the stage, the car turns right of centre,
// PLAY waits bottom right and the quieter choices run down the left.
void BuildMainPanel(SceneObject& panel, Ref<MainMenu> menu, Ref<SceneObject> settings,
                    Ref<SceneObject> quit) {
    const ColorTheme& theme = ui::Theme(kTheme);
    ui::MakeDisplayText("Game Title", panel,
                        {.anchor = {0.0f, 0.0f}, .size = {1100.0f, 210.0f}, .offset = {90.0f, 40.0f}},
                        "STUNTWAY", 170, theme.accent, TextAlign::Left, kTheme);
    ui::MakeDisplayText("Tagline", panel,
                        {.anchor = {0.0f, 0.0f}, .size = {1100.0f, 70.0f}, .offset = {100.0f, 270.0f}},
                        "Stunt tracks in three eras", 46, theme.text, TextAlign::Left, kTheme);
    // PLAY takes the focus when the panel is shown, so a confirm press starts the game straight
    // away.
    MakeMainMenuButton(
        "Play", panel, {.anchor = {1.0f, 1.0f}, .size = {560.0f, 170.0f}, .offset = {-90.0f, -90.0f}}, "PLAY",
        [menu] {
            if (menu) menu->PlayGame();
        },
        menu)
        .defaultFocus = true;
    // The player's own tracks: the editor waits above PLAY, the second way onto a track.
    MakeMainMenuButton(
        "Track Editor", panel, {.anchor = {1.0f, 1.0f}, .size = {560.0f, 100.0f}, .offset = {-90.0f, -280.0f}},
        "TRACK EDITOR",
        [menu] {
            if (menu) menu->LoadScene(scenes::kTrackEditor);
        },
        menu, ui::ButtonStyle::Quiet);
    // The first string of each pair serves as both object name and label. Position matters too:
    // the last entry becomes the cancel button below.
    const std::array<std::pair<const char*, std::function<void()>>, 4> column{{
        {"Settings",
         [menu, settings] {
             // The Ref is resolved at the click, not when the button is built.
             if (menu) menu->OpenPanel(settings.Get());
         }},
        {"Rate Us",
         [menu] {
             if (menu) menu->OpenRateUs();
         }},
        {"More Games",
         [menu] {
             if (menu) menu->OpenMoreGames();
         }},
        {"Quit",
         [menu, quit] {
             if (menu) menu->OpenPanel(quit.Get());
         }},
    }};
    for (std::size_t i = 0; i < column.size(); ++i) {
        // Rows start at 420, 540, 660 and 780; with buttons 100 high that leaves 20 between them.
        const float y = 420.0f + 120.0f * static_cast<float>(i);
        Button& button = MakeMainMenuButton(
            column[i].first, panel, {.anchor = {0.0f, 0.0f}, .size = {360.0f, 100.0f}, .offset = {90.0f, y}},
            column[i].first, column[i].second, menu, ui::ButtonStyle::Quiet);
        // Escape on the main menu asks whether to leave.
        button.cancel = i + 1 == column.size();
    }
}

// Builds a caption and a slider beside it. Neither range nor value is set here, and the caller
// attaches the listener.
Slider& MakeVolumeSlider(const char* name, SceneObject& parent, float y, const char* caption) {
    const ColorTheme& theme = ui::Theme(kTheme);
    ui::MakeText(std::string(name) + " Caption", parent,
                 {.anchor = {0.0f, 0.0f}, .size = {300.0f, 80.0f}, .offset = {80.0f, y}}, caption, 44,
                 theme.text, TextAlign::Left, true);
    // The bar is 40 high and set 20 below the caption's top, so both are centred on the same line:
    // for y = 170 that is 210.
    SceneObject& object = ui::MakeRect(
        name, parent, {.anchor = {0.0f, 0.0f}, .size = {700.0f, 40.0f}, .offset = {400.0f, y + 20.0f}});
    ui::AddImage(object, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kBar, kTheme);
    auto& slider = object.AddComponent<Slider>();
    SceneObject& fill = ui::MakeFill("Fill", object);
    // Neither the fill nor the knob catches the pointer, which leaves the bar's own image to
    // receive presses and drags.
    ui::AddImage(fill, theme.accent, sprite_names::kBar, kTheme).raycastTarget = false;
    // The knob's centre sits on the fill's end.
    SceneObject& handle = ui::MakeRect("Handle", object, {.anchor = {0.0f, 0.5f}, .size = {70.0f, 70.0f}});
    // The rect is anchored at the bar's left end, so its pivot is set to the middle to have the
    // knob placed by its centre.
    handle.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    ui::AddImage(handle, glm::vec4(1.0f), sprite_names::kKnob, kTheme).raycastTarget = false;
    // The slider moves these two rects itself, so it needs both before it is used.
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    return slider;
}

// The marker must be the first child of a controller button.
SceneObject& MakeControllerButton(const ControllerChoice& choice, SceneObject& parent, float x,
                                  Ref<MainMenu> menu, Ref<SettingsPanel> settings, int index) {
    // Builds one steering choice. `index` is its place in kControllers and is the value stored
    // when it is clicked.
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& object = ui::MakeRect(
        choice.name, parent, {.anchor = {0.5f, 0.0f}, .size = {230.0f, 150.0f}, .offset = {x, 480.0f}});
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    // The choice is marked by a bar along the foot, so the label keeps the face's contrast.
    SceneObject& marker = ui::MakeFill("Selected", object);
    ui::AddImage(ui::MakeRect("Bar", marker, {.anchor = {0.5f, 1.0f}, .size = {200.0f, 12.0f}, .offset = {0.0f, -10.0f}}),
                 theme.accent, sprite_names::kBar, kTheme)
        .raycastTarget = false;
    ui::AddImage(ui::MakeRect("Tick", marker,
                              {.anchor = {1.0f, 0.0f}, .size = {56.0f, 56.0f}, .offset = {-8.0f, 8.0f}}),
                 theme.text, sprite_names::kCheck, kTheme)
        .raycastTarget = false;
    // Every choice starts unmarked; nothing here looks up which one is in force.
    marker.SetActive(false);
    // The label is created after the marker on purpose: made earlier, it would take the place of
    // first child that the marker must have.
    ui::MakeText("Label", object, {.anchor = {0.5f, 0.5f}, .size = {220.0f, 100.0f}}, choice.label, 40,
                 ReadableOn(glm::vec3(PaintedColour(face)), theme.text), TextAlign::Center, true);
    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    // Both Refs are tested separately, so the choice is still passed on if only the menu is gone.
    // The wheel, third in the list, sends 2.
    button.onClick.AddPersistentListener([menu, settings, index] {
        if (menu) menu->ClickSound();
        if (settings) settings->SwitchControllsValue(index);
    });
    return object;
}

// A race aid's switch: its name, and a tick that shows while it is on.
Toggle& MakeAidSwitch(const char* name, const char* label, SceneObject& parent, float x, Ref<MainMenu> menu) {
    // Returns the toggle so that the caller can attach the setting itself; this function only
    // wires the click sound.
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& object =
        ui::MakeRect(name, parent, {.anchor = {0.5f, 0.0f}, .size = {380.0f, 90.0f}, .offset = {x, 648.0f}});
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    SceneObject& box =
        ui::MakeRect("Box", object, {.anchor = {0.0f, 0.5f}, .size = {64.0f, 64.0f}, .offset = {24.0f, 0.0f}});
    ui::AddImage(box, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kPanel, kTheme).raycastTarget = false;
    Image& tick = ui::AddImage(ui::MakeFill("Tick", box), theme.accent, sprite_names::kCheck, kTheme);
    tick.raycastTarget = false;
    // The label begins where the box ends: the box covers 24 to 88 from the left, and 380 - 12 -
    // 280 is 88 as well.
    ui::MakeText("Label", object, {.anchor = {1.0f, 0.5f}, .size = {280.0f, 90.0f}, .offset = {-12.0f, 0.0f}}, label,
                 34, ReadableOn(glm::vec3(PaintedColour(face)), theme.text), TextAlign::Left, true);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.targetImage = &face;
    // The toggle shows and hides this tick to match its state, which is why the tick is an image
    // apart from the box.
    toggle.graphic = &tick;
    // The new state is ignored here; BuildSettingsPanel adds a second listener that receives it.
    toggle.onValueChanged.AddPersistentListener([menu](bool) {
        if (menu) menu->ClickSound();
    });
    return toggle;
}

// The picture quality: one button that steps through the choices and shows the one stored.
Text& MakeQualityButton(SceneObject& parent, Ref<MainMenu> menu, Ref<SettingsPanel> settings) {
    // Returns the text and not the button, because the text is the part that changes:
    // SettingsPanel keeps it as qualityText.
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& object = ui::MakeRect("Quality Button", parent,
                                       {.anchor = {0.5f, 0.0f}, .size = {1000.0f, 90.0f}, .offset = {0.0f, 756.0f}});
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    // The face is tinted plain white, so contrast is judged by the colour its sprite really
    // paints.
    const glm::vec4 ink = ReadableOn(glm::vec3(PaintedColour(face)), theme.text);
    ui::MakeText("Label", object, {.anchor = {0.0f, 0.5f}, .size = {560.0f, 90.0f}, .offset = {24.0f, 0.0f}},
                 "Picture quality", 40, ink, TextAlign::Left, true);
    // "AUTO" is only the wording at build time.
    Text& choice = ui::MakeText("Choice", object,
                                {.anchor = {1.0f, 0.5f}, .size = {380.0f, 90.0f}, .offset = {-24.0f, 0.0f}}, "AUTO",
                                40, ReadableOn(glm::vec3(PaintedColour(face)), theme.accent), TextAlign::Right, true);
    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    button.onClick.AddPersistentListener([menu, settings] {
        if (menu) menu->ClickSound();
        if (settings) settings->OnQualityClick();
    });
    return choice;
}

// Fills the settings panel and connects each widget both ways: the component gets a pointer to the
// widget, and the widget's listener calls the component through `self`. The widgets belong to the
// scene, so the pointers own nothing.
void BuildSettingsPanel(SceneObject& panel, Ref<MainMenu> menu, Ref<SceneObject> main,
                        const std::shared_ptr<DataManager>& database) {
    const ColorTheme& theme = ui::Theme(kTheme);
    ui::AddImage(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    // The rows are placed by hand within 990 units: steering choices from 480 to 630, switches
    // from 648 to 738, quality from 756 to 846 and DONE from 862 to 962. A taller row needs
    // everything beneath it moved.
    SceneObject& box =
        ui::MakeRect("Settings Box", panel, {.anchor = {0.5f, 0.5f}, .size = {1240.0f, 990.0f}});
    ui::AddImage(box, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    ui::MakeText("Heading", box, {.anchor = {0.5f, 0.0f}, .size = {900.0f, 110.0f}, .offset = {0.0f, 30.0f}},
                 "Settings", 70, theme.text, TextAlign::Center, true);
    // The component sits on the box, not on the panel that is switched on and off; the box follows
    // its parent's activity.
    auto& settings = box.AddComponent<SettingsPanel>();
    settings.database = database;
    Ref<SettingsPanel> self = &settings;
    settings.sfxSlider = &MakeVolumeSlider("Sfx Slider", box, 170.0f, "Effects");
    settings.musicSlider = &MakeVolumeSlider("Music Slider", box, 280.0f, "Music");
    // The slider's value is dropped, since OnSfxChange takes no argument. The component has to
    // consult sfxSlider, so that pointer is set before the listener is attached.
    settings.sfxSlider->onValueChanged.AddPersistentListener([self](float) {
        if (self) self->OnSfxChange();
    });
    settings.musicSlider->onValueChanged.AddPersistentListener([self](float) {
        if (self) self->OnMusicChange();
    });
    ui::MakeText("Controls Caption", box,
                 {.anchor = {0.5f, 0.0f}, .size = {900.0f, 70.0f}, .offset = {0.0f, 395.0f}}, "Steering", 44,
                 theme.textDim, TextAlign::Center, true);
    for (std::size_t i = 0; i < kControllers.size(); ++i) {
        // Centres four buttons on the box: x is -390, -130, 130 and 390, which leaves 30 between
        // buttons 230 wide. The 1.5 is half of one less than the count, so a fifth choice would
        // need 2.
        const float x = (static_cast<float>(i) - 1.5f) * 260.0f;
        // The same i gives the position in Controllers and the value sent on a click, so the two
        // must not be reordered apart.
        settings.Controllers.push_back(
            &MakeControllerButton(kControllers[i], box, x, menu, self, static_cast<int>(i)));
    }
    // The three switches stand at -400, 0 and 400; each is 380 wide, leaving 20 between them.
    settings.ghostToggle = &MakeAidSwitch("Ghost Switch", "Ghost car", box, -400.0f, menu);
    settings.ghostToggle->onValueChanged.AddPersistentListener([self](bool on) {
        if (self) self->OnGhostToggle(on);
    });
    settings.landingMarkerToggle = &MakeAidSwitch("Landing Marker Switch", "Landing marker", box, 0.0f, menu);
    settings.landingMarkerToggle->onValueChanged.AddPersistentListener([self](bool on) {
        if (self) self->OnLandingMarkerToggle(on);
    });
    settings.qualityText = &MakeQualityButton(box, menu, self);
    settings.calmCameraToggle = &MakeAidSwitch("Calm Camera Switch", "Calm camera", box, 400.0f, menu);
    settings.calmCameraToggle->onValueChanged.AddPersistentListener([self](bool on) {
        if (self) self->OnCalmCameraToggle(on);
    });
    // DONE only returns to the main panel: there is nothing to confirm, as every control reports
    // its change at once. It is also the cancel button.
    MakeMainMenuButton(
        "Close", box, {.anchor = {0.5f, 1.0f}, .size = {340.0f, 100.0f}, .offset = {0.0f, -28.0f}}, "DONE",
        [menu, main] {
            if (menu) menu->OpenPanel(main.Get());
        },
        menu)
        .cancel = true;
}

// Asks before leaving. Like the settings, it goes back by opening the main panel.
void BuildQuitPanel(SceneObject& panel, Ref<MainMenu> menu, Ref<SceneObject> main) {
    const ColorTheme& theme = ui::Theme(kTheme);
    ui::AddImage(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    SceneObject& box = ui::MakeRect("Quit Box", panel, {.anchor = {0.5f, 0.5f}, .size = {900.0f, 420.0f}});
    ui::AddImage(box, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    ui::MakeText("Question", box, {.anchor = {0.5f, 0.0f}, .size = {800.0f, 150.0f}, .offset = {0.0f, 50.0f}},
                 "Leave the game?", 64, theme.text, TextAlign::Center, true);
    MakeMainMenuButton(
        "Quit Yes", box, {.anchor = {0.5f, 1.0f}, .size = {320.0f, 110.0f}, .offset = {-180.0f, -50.0f}},
        "QUIT",
        [menu] {
            if (menu) menu->QuitGame();
        },
        menu);
    Button& stay = MakeMainMenuButton(
        "Quit No", box, {.anchor = {0.5f, 1.0f}, .size = {320.0f, 110.0f}, .offset = {180.0f, -50.0f}},
        "STAY",
        [menu, main] {
            if (menu) menu->OpenPanel(main.Get());
        },
        menu, ui::ButtonStyle::Quiet);
    stay.cancel = true;
    // STAY is both the cancel and the focused button, so a hasty Escape or confirm keeps the game
    // running; quitting takes a deliberate move to the other button.
    stay.defaultFocus = true;
}

}  // namespace

// Progress must already be loaded, as the current vehicle is read from it without a check.
void BuildMainMenuScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    // The camera looks left of the turntable, so the car turns right of centre, clear of the title.
    BuildMenuStage(kTheme, {.position = {2.6f, 4.4f, 15.0f}, .target = {2.6f, 1.2f, 0.0f}});
    // A vehicle number missing from the catalogue still shows a car, because PlaceStageCar falls
    // back to the first.
    PlaceStageCar(assets.Progress()->currentVehicle);
    SceneObject& canvas = ui::MakeMenuScreen("", kTheme, false);
    auto& menu = canvas.AddComponent<MainMenu>();
    // Set before the panels are built, since two of them are given menu.database.
    menu.database = assets.Progress();
    menu.soundAssets = assets.Sounds();
    menu.rateUsAddress = std::string(addresses::kStorePage);
    menu.moreGamesAddress = std::string(addresses::kMakerStorePage);
    Ref<MainMenu> self = &menu;
    // All four exist, still empty, before any is filled: the main panel's buttons need the
    // settings and quit panels, and those need the main one to return to.
    SceneObject& main = ui::MakeFill("Main Panel", canvas);
    SceneObject& settings = ui::MakeFill("Settings Panel", canvas);
    SceneObject& quit = ui::MakeFill("Quit Panel", canvas);
    SceneObject& dailyReward = ui::MakeFill("Daily Reward Panel", canvas);
    BuildMainPanel(main, self, &settings, &quit);
    BuildSettingsPanel(settings, self, &main, menu.database);
    BuildQuitPanel(quit, self, &main);
    BuildDailyRewardScreen(dailyReward, self, &main, menu.database);
    // These two add their buttons to the main panel after its own column is in place.
    MakeDailyRewardEntry(main, self, dailyReward);
    MakePromotionButton(main, self);
    // Lists the panels the menu switches between; a new panel must be added here as well as
    // created above.
    menu.mainMenuPanels = {&main, &settings, &quit, &dailyReward};
    // Hidden only once filled, leaving the main panel as the one that greets the player.
    settings.SetActive(false);
    quit.SetActive(false);
    dailyReward.SetActive(false);
}

}  // namespace stuntway::game
