/*
 * Builds the driving HUD as one canvas and wires it to a UiManager, which receives pointers to the
 * parts it later shows, hides or updates. BuildGameplayHud makes the manager and the skin first,
 * bundles them with the mode's colours in a HudBuild, and passes that to one builder per area:
 * gauges, driving controls, pre-race buttons, countdown, dialogues and resume overlay. Builders
 * run in a fixed order, because child order decides what is drawn on top and the dialogues are
 * registered by position. Buttons reach the game only through listeners that call the manager.
 */
#include "scenes/GameplayHud.h"

#include <array>
#include <string>
#include <vector>

#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "hud/ChangeUI.h"
#include "hud/ControlSchemeView.h"
#include "hud/GameplayHudUi.h"
#include "hud/HudSprites.h"
#include "hud/JoystickControl.h"
#include "hud/LevelComplete.h"
#include "hud/OnScreenButton.h"
#include "hud/SpeedDisplay.h"
#include "hud/SplitDisplay.h"
#include "hud/SteeringWheelControl.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/CountdownClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synthesiser.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/GameplayOffers.h"
#include "scenes/AdvertClearance.h"
#include "scenes/DevResultKeys.h"
#include "scenes/LevelCompleteCelebration.h"
#include "scenes/ReadableLabel.h"
#include "scenes/ScaleToFit.h"
#include "scenes/UiKit.h"
#include "services/AdTriggers.h"
#include "services/AdsManager.h"
#include "services/AnimationHandler.h"
#include "services/AudioManager.h"
#include "services/GameAddresses.h"

namespace stuntway::game {
namespace {

using ui::MakeFill;
using ui::MakeRect;
using ui::Place;

constexpr int kHudSortOrder = 10;
// Shared by the clip and by the beeps added to it, so figures and sounds keep step: 3 at 0 s, 2 at
// 0.8 s, 1 at 1.6 s and GO at 2.4 s.
constexpr float kCountdownStepSeconds = 0.8f;
// Black at 55 per cent, so the track still shows through behind a dialogue and behind the resume
// countdown.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};

ThemeId ModeTheme(GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return ThemeId::Present;
        case GameSetting::PostApocalyptic:
            return ThemeId::PostApocalyptic;
        case GameSetting::future:
            return ThemeId::Future;
    }
    // Reached only by a value outside the three cases. Without a default label in the switch, the
    // compiler can still warn when an enumerator is added and not handled.
    return ThemeId::Present;
}

// Builds the four state sprites of a button from one base name by adding suffixes: "arrow_left"
// gives "arrow_left.lit", "arrow_left.pressed", "arrow_left.lit" again and "arrow_left.dim". The
// lit drawing fills two slots, so a skin needs three extra drawings per button beside the plain
// one, not four.
StateSprites States(ThemeId theme, const std::string& name) {
    return {HudSprite(theme, name + ".lit"), HudSprite(theme, name + ".pressed"),
            HudSprite(theme, name + ".lit"), HudSprite(theme, name + ".dim")};
}

// What every builder below needs: the HUD being filled and the mode's look.
struct HudBuild {
    // References, not copies: the builders take a const HudBuild& and still fill in the manager
    // and the skin, since const on the struct does not reach through a reference member. The
    // struct itself lives only as long as BuildGameplayHud runs.
    UiManager& manager;
    ChangeUI& skin;
    ThemeId theme;
    const ColorTheme& colors;

    SpritePtr Sprite(std::string_view name) const { return HudSprite(theme, name); }

    // An empty sprite name leaves the image without a picture, so just its colour counts. The
    // full-screen dims and the nitro button's invisible touch area rely on this. The reference
    // returned lets callers set fill, aspect or touch behaviour afterwards.
    Image& AddImage(SceneObject& object, std::string_view sprite, glm::vec4 color = glm::vec4(1.0f)) const {
        auto& image = object.AddComponent<Image>();
        image.sprite = sprite.empty() ? nullptr : Sprite(sprite);
        image.color = color;
        return image;
    }

    Text& Label(std::string name, SceneObject& parent, const Place& place, std::string text, int size,
                glm::vec4 color, TextAlign align = TextAlign::Center) const {
        return ui::MakeText(std::move(name), parent, place, std::move(text), size, color, align, true);
    }

    // An icon button whose look follows its state: lighter under the mouse, darker pressed.
    Button& IconButton(std::string name, SceneObject& parent, const Place& place, std::string_view sprite,
                       std::function<void()> onClick) const {
        SceneObject& object = MakeRect(std::move(name), parent, place);
        Image& face = AddImage(object, sprite);
        face.preserveAspect = true;
        auto& button = object.AddComponent<Button>();
        button.targetImage = &face;
        button.sprites = States(theme, std::string(sprite));
        // The corner buttons have keys of their own (Escape, C, R).
        button.navigable = false;
        // The listener outlives this HudBuild, so it captures the manager's pointer by value and
        // never `this`. Capturing `this` would leave it pointing at a dead stack object once the
        // HUD is built.
        UiManager* hud = &manager;
        button.onClick.AddPersistentListener([hud, onClick = std::move(onClick)] {
            // The click is asked for before the action runs, as the action may load another scene.
            hud->ClickSound();
            onClick();
        });
        return button;
    }

    // `main` chooses between two looks: a main button has the button face and a pressed sprite, a
    // lesser one wears the panel sprite and gets no pressed sprite. The caption box is as large as
    // the button, and its font size is 42 per cent of the height, cut to a whole number: a button
    // 110 high gets 46, one 76 high gets 31.
    Button& TextButton(std::string name, SceneObject& parent, const Place& place, std::string label,
                       std::function<void()> onClick, bool main = true) const {
        SceneObject& object = MakeRect(std::move(name), parent, place);
        Image& face = AddImage(object, main ? sprite_names::kButton : sprite_names::kPanel);
        auto& button = object.AddComponent<Button>();
        button.targetImage = &face;
        if (main) button.sprites.pressed = Sprite(sprite_names::kButtonPressed);
        UiManager* hud = &manager;
        button.onClick.AddPersistentListener([hud, onClick = std::move(onClick)] {
            hud->ClickSound();
            onClick();
        });
        Text& caption = Label("Label", object, {.anchor = {0.5f, 0.5f}, .size = place.size}, std::move(label),
                              static_cast<int>(place.size.y * 0.42f), colors.text);
        KeepReadable(caption, button, face, colors.text);
        return button;
    }

    // A pedal or button of the driving controls: drawn with state sprites, held while touched.
    OnScreenButton& DrivingButton(std::string name, SceneObject& parent, const Place& place,
                                  std::string_view sprite, DrivingButtonId id, Ref<Button>* skinSlot) const {
        // Two components share the object: Button swaps the sprites by state, while OnScreenButton
        // carries the id that says which driving input it is. The caller gets the OnScreenButton,
        // because the manager and the scheme view work with that one.
        SceneObject& object = MakeRect(std::move(name), parent, place);
        Image& face = AddImage(object, sprite);
        face.preserveAspect = true;
        auto& button = object.AddComponent<Button>();
        button.targetImage = &face;
        button.sprites = States(theme, std::string(sprite));
        button.navigable = false;
        auto& pad = object.AddComponent<OnScreenButton>();
        pad.id = id;
        // Registers the pad with the manager. A driving button built without this step would be
        // drawn but missing from the manager's list.
        manager.drivingButtons.emplace_back(&pad);
        // A null slot means that the skin holds no pointer to this button. Otherwise the slot must
        // be the skin's own member, since it is written through here.
        if (skinSlot) *skinSlot = &button;
        return pad;
    }

    // The nitro flame with its reserve gauge round it; the gauge is the button's first child.
    OnScreenButton& NitroButton(std::string name, SceneObject& parent, const Place& place,
                                Ref<Button>* skinSlot) const {
        SceneObject& object = MakeRect(std::move(name), parent, place);
        // Must stay ahead of the other children, because the gauge is identified by being first.
        // The disc and the flame then follow, each scaled from the button: at 190 units the disc
        // is 152 across and the flame 117.8.
        SceneObject& gaugeObject = MakeFill("Gauge", object);
        Image& gauge = AddImage(gaugeObject, sprite_names::kRing, colors.accent);
        gauge.fillMethod = FillMethod::Radial;
        // The gauge, the disc and the flame all give up their touches, so that a press anywhere on
        // the button lands on the transparent image of the parent, where the Button and the
        // OnScreenButton sit.
        gauge.raycastTarget = false;
        Image& back = AddImage(MakeRect("Back", object, {.anchor = {0.5f, 0.5f}, .size = place.size * 0.8f}),
                               sprite_names::kCircle, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
        back.raycastTarget = false;
        SceneObject& iconObject =
            MakeRect("Flame", object, {.anchor = {0.5f, 0.5f}, .size = place.size * 0.62f});
        Image& face = AddImage(iconObject, sprite_names::kNitro);
        face.preserveAspect = true;
        face.raycastTarget = false;
        AddImage(object, {}, glm::vec4(0.0f));  // the touch area: the whole round button
        auto& button = object.AddComponent<Button>();
        // The state sprites go to the flame on the child object. Pointing this at the parent's own
        // image would put pictures on the touch area, which is meant to stay invisible.
        button.targetImage = &face;
        button.sprites = States(theme, std::string(sprite_names::kNitro));
        button.navigable = false;
        auto& pad = object.AddComponent<OnScreenButton>();
        pad.id = DrivingButtonId::Nitro;
        manager.drivingButtons.emplace_back(&pad);
        if (skinSlot) *skinSlot = &button;
        return pad;
    }
};

void BuildStatusBar(const HudBuild& b, SceneObject& master) {
    // Anchors count from the top left, so y 0 is the top edge and y 1 the bottom, and positive y
    // offsets move down. The timer spans 24 to 120 units from the top, which is why the level's
    // name plate starts at 140.
    SceneObject& timer =
        MakeRect("Timer", master, {.anchor = {0.5f, 0.0f}, .size = {300.0f, 96.0f}, .offset = {0.0f, 24.0f}});
    b.skin.timer = &b.AddImage(timer, sprite_names::kPanel);
    b.manager.timerText = &b.Label("TimeDisplay", timer, {.anchor = {0.5f, 0.5f}, .size = {300.0f, 96.0f}},
                                   "00:00", 60, b.colors.text);
    // The component sits on the timer plate and not on the text it controls, so switching the text
    // off does not deactivate the object that carries the component. The text starts empty and
    // hidden.
    auto& split = timer.AddComponent<SplitDisplay>();
    split.splitText = &b.Label("Split", timer,
                               {.anchor = {0.5f, 1.0f}, .size = {300.0f, 70.0f}, .offset = {0.0f, 70.0f}}, "", 54,
                               b.colors.text);
    split.splitText->Object().SetActive(false);
    split.aheadColour = b.colors.positive;
    split.behindColour = b.colors.negative;

    SceneObject& health = MakeRect(
        "Health", master, {.anchor = {0.0f, 0.0f}, .size = {520.0f, 96.0f}, .offset = {32.0f, 24.0f}});
    b.AddImage(health, sprite_names::kPanel);
    b.Label("Caption", health, {.anchor = {0.0f, 0.5f}, .size = {120.0f, 60.0f}, .offset = {24.0f, 0.0f}},
            "HP", 40, b.colors.textDim, TextAlign::Left);
    SceneObject& bar = MakeRect("HealthBar", health,
                                {.anchor = {0.0f, 0.5f}, .size = {380.0f, 34.0f}, .offset = {112.0f, 0.0f}});
    b.AddImage(bar, sprite_names::kBar, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    // The fill covers the whole dark bar and is cut horizontally by its fill method, so its
    // rectangle never needs resizing. The manager receives this image and not the bar behind it.
    Image& fill = b.AddImage(MakeFill("Fill", bar), sprite_names::kBar, b.colors.positive);
    fill.fillMethod = FillMethod::Horizontal;
    fill.raycastTarget = false;
    b.manager.playerHealthBar = &fill;

    SceneObject& speed = MakeRect(
        "SpeedDisplay", master, {.anchor = {0.5f, 1.0f}, .size = {280.0f, 150.0f}, .offset = {0.0f, -28.0f}});
    b.skin.speedBg = &b.AddImage(speed, sprite_names::kPanel);
    Text& value =
        b.Label("Speed", speed, {.anchor = {0.5f, 0.0f}, .size = {280.0f, 92.0f}, .offset = {0.0f, 6.0f}},
                "0", 76, b.colors.text);
    Text& unit =
        b.Label("Unit", speed, {.anchor = {0.5f, 1.0f}, .size = {280.0f, 40.0f}, .offset = {0.0f, -8.0f}},
                "km/h", 30, b.colors.text);
    // Value first, unit second. The skin gets both texts, while the SpeedDisplay below gets just
    // the value, so the unit keeps the text it was built with.
    b.skin.speedDisplay = {&value, &unit};
    speed.AddComponent<SpeedDisplay>().speedText = &value;
}

// Returns the title over the start button, which names the level once the levels are read.
Text& BuildTopButtons(const HudBuild& b, SceneObject& master) {
    SceneObject& top = MakeFill("TopButtons", master);
    // Starts hidden, together with everything placed under it: name plate, start button and camera
    // choice. The manager keeps the pointer so that it can show and hide them as one.
    top.SetActive(false);
    b.manager.topButtons = &top;
    UiManager* hud = &b.manager;
    // The car stands in the middle of the view: the level's name goes on a plate under the
    // timer, the start button and the camera choice into the lower corners.
    SceneObject& plate = MakeRect("LevelTitlePlate", top,
                                  {.anchor = {0.5f, 0.0f}, .size = {1100.0f, 100.0f}, .offset = {0.0f, 140.0f}});
    b.AddImage(plate, sprite_names::kPanel);
    Text& title =
        b.Label("LevelTitle", plate, {.anchor = {0.5f, 0.5f}, .size = {1060.0f, 90.0f}}, "", 56, b.colors.text);
    b.TextButton("StartButton", top,
                 {.anchor = {1.0f, 1.0f}, .size = {460.0f, 150.0f}, .offset = {-60.0f, -60.0f}}, "START",
                 [hud] {
                     // The top banner would cover the timer and the health bar while driving.
                     if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBanner();
                     hud->StartGame(nullptr);
                 })
        .defaultFocus = true;

    // The camera the race starts with; the chosen one cannot be chosen again.
    SceneObject& views = MakeRect(
        "CameraChoice", top, {.anchor = {0.0f, 1.0f}, .size = {420.0f, 206.0f}, .offset = {50.0f, -60.0f}});
    b.AddImage(views, sprite_names::kPanel);
    // The order must match the values of ChaseView, because the loop index is cast straight to
    // that type. The array takes its length from kViewCount: one name too many does not compile,
    // but one too few leaves a null pointer that the string building below would read, so add a
    // name with each new view.
    constexpr std::array<const char*, ChaseCamera::kViewCount> kViewNames{"NEAR", "FAR", "HOOD", "TOP"};
    for (int i = 0; i < ChaseCamera::kViewCount; ++i) {
        // Lays the toggles out two to a row. Index 3 falls in column 1, row 1, at 216 across and
        // 108 down; with its size of 190 by 84 and a margin of 14 it ends exactly at the plate's
        // 420 by 206. A fifth view would need a taller plate.
        const Place place{.anchor = {0.0f, 0.0f},
                          .size = {190.0f, 84.0f},
                          .offset = {14.0f + 202.0f * static_cast<float>(i % 2), 14.0f + 94.0f * static_cast<float>(i / 2)}};
        SceneObject& object = MakeRect(std::string("View ") + kViewNames[i], views, place);
        Image& face = b.AddImage(object, sprite_names::kButton);
        auto& toggle = object.AddComponent<Toggle>();
        toggle.targetImage = &face;
        toggle.sprites.pressed = b.Sprite(sprite_names::kButtonPressed);
        // The disabled state borrows the pressed face, so the view already chosen looks held down
        // instead of greyed out.
        toggle.sprites.disabled = b.Sprite(sprite_names::kButtonPressed);
        KeepReadable(b.Label("Label", object, {.anchor = {0.5f, 0.5f}, .size = place.size}, kViewNames[i], 34,
                             b.colors.text),
                     toggle, face, b.colors.text);
        Toggle* self = &toggle;
        toggle.onValueChanged.AddPersistentListener([hud, self, i](bool) {
            hud->ToggleCorrection(*self);
            // The camera is looked up at each press and not captured at build time, so the choice
            // goes to whatever camera the game manager holds at that moment. Without a game
            // manager the conditional yields an empty Ref, and the view change is skipped.
            GameManager* manager = GameManager::Instance.Get();
            if (auto chase = manager ? manager->carCamera.As<ChaseCamera>() : Ref<ChaseCamera>()) {
                chase->SetView(static_cast<ChaseView>(i));
            }
        });
        // Appended in view order, so a toggle's place in this list follows the number of its view.
        b.manager.customizationBtn.emplace_back(&toggle);
    }
    return title;
}

// Builds the alternative ways to steer side by side: arrows, wheel, joystick and the tilt hint.
// They overlap in the lower left corner and none is hidden here; each root object is handed to the
// view, which needs all of them to switch between schemes. A new scheme needs its own object and
// its own field in the view.
void BuildSchemes(const HudBuild& b, SceneObject& controls, ControlSchemeView& view) {
    const Place bottomLeft{.anchor = {0.0f, 1.0f}, .size = {420.0f, 420.0f}, .offset = {70.0f, -60.0f}};
    SceneObject& arrows = MakeRect(
        "Arrows", controls, {.anchor = {0.0f, 1.0f}, .size = {560.0f, 240.0f}, .offset = {50.0f, -50.0f}});
    b.DrivingButton("SteerLeft", arrows, {.anchor = {0.0f, 0.5f}, .size = {240.0f, 240.0f}}, "arrow_left",
                    DrivingButtonId::SteerLeft, &b.skin.leftSteering);
    b.DrivingButton("SteerRight", arrows, {.anchor = {1.0f, 0.5f}, .size = {240.0f, 240.0f}},
                    sprite_names::kArrow, DrivingButtonId::SteerRight, &b.skin.rightSteering);
    view.arrows = &arrows;

    SceneObject& wheel = MakeRect("SteeringWheel", controls, bottomLeft);
    b.skin.steeringWheel = &b.AddImage(wheel, sprite_names::kSteeringWheel);
    auto& turning = wheel.AddComponent<SteeringWheelControl>();
    // The wheel is 420 across, so its rim lies 210 from the middle. A marker centred 170 out with
    // a half width of 28 reaches 198 and stays inside the rim; change the three sizes together.
    SceneObject& marker = MakeRect("Marker", wheel, {.anchor = {0.5f, 0.5f}, .size = {56.0f, 56.0f}});
    // Without this the marker would catch a touch that starts on it, and the wheel below would
    // miss the drag. The joystick's knob gives up its touches for the same reason.
    b.AddImage(marker, sprite_names::kKnob, b.colors.accent).raycastTarget = false;
    turning.marker = marker.GetComponent<RectTransform>();
    turning.markerRadius = 170.0f;
    view.steeringWheel = &wheel;

    SceneObject& stick = MakeRect(
        "Joystick", controls, {.anchor = {0.0f, 1.0f}, .size = {340.0f, 340.0f}, .offset = {90.0f, -70.0f}});
    b.AddImage(stick, sprite_names::kRing, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    SceneObject& knob = MakeRect("Knob", stick, {.anchor = {0.5f, 0.5f}, .size = {150.0f, 150.0f}});
    b.AddImage(knob, sprite_names::kKnob).raycastTarget = false;
    auto& joystick = stick.AddComponent<JoystickControl>();
    joystick.knob = knob.GetComponent<RectTransform>();
    joystick.radius = 110.0f;
    view.joystick = &stick;

    Text& tilt = b.Label("TiltHint", controls,
                         {.anchor = {0.0f, 1.0f}, .size = {520.0f, 80.0f}, .offset = {60.0f, -90.0f}},
                         "Tilt to steer", 44, b.colors.text, TextAlign::Left);
    // The view gets the object and not the text, as it does for the other schemes, so that the
    // hint can be switched on and off whole.
    view.tiltHint = &tilt.Object();
}

// Makes the pedals and both nitro buttons, then hands each out twice: the manager gets the
// OnScreenButton, the view gets the object it sits on. The view's pointers are set last because
// they are read back from the manager's fields.
void BuildPedals(const HudBuild& b, SceneObject& controls, ControlSchemeView& view) {
    UiManager& m = b.manager;
    m.gasBtn = &b.DrivingButton(
        "Gas", controls, {.anchor = {1.0f, 1.0f}, .size = {210.0f, 300.0f}, .offset = {-60.0f, -50.0f}},
        sprite_names::kPedalGas, DrivingButtonId::Gas, &b.skin.speedPadel);
    m.reverseBtn = &b.DrivingButton(
        "Reverse", controls, {.anchor = {1.0f, 1.0f}, .size = {190.0f, 240.0f}, .offset = {-300.0f, -50.0f}},
        sprite_names::kPedalBrake, DrivingButtonId::Reverse, &b.skin.backPadal);
    // The reverse pedal shares the brake's red; its label tells them apart.
    SceneObject& reverseTag = MakeRect("Tag", m.reverseBtn->Object(),
                                       {.anchor = {0.5f, 1.0f}, .size = {170.0f, 56.0f}, .offset = {0.0f, -18.0f}});
    b.AddImage(reverseTag, sprite_names::kBar, glm::vec4(0.0f, 0.0f, 0.0f, 0.7f)).raycastTarget = false;
    b.Label("Label", reverseTag, {.anchor = {0.5f, 0.5f}, .size = {170.0f, 56.0f}}, "REVERSE", 30, glm::vec4(1.0f));
    OnScreenButton& brake = b.DrivingButton(
        "Brake", controls, {.anchor = {1.0f, 1.0f}, .size = {160.0f, 160.0f}, .offset = {-520.0f, -60.0f}},
        sprite_names::kCircle, DrivingButtonId::Brake, &b.skin.handBreak);
    // The skin gives the disc its shape; the tint says stop.
    brake.Object().GetComponent<Image>()->color = b.colors.negative;
    b.Label("Label", brake.Object(), {.anchor = {0.5f, 0.5f}, .size = {160.0f, 160.0f}}, "BRAKE", 32,
            ReadableOn(glm::vec3(b.colors.negative), glm::vec4(1.0f)));
    m.brakeBtn = &brake;
    // Sits above the gas pedal: the pedal is 300 high and starts 50 from the bottom, so it ends at
    // 350, and this button starts at 380. The steering nitro below keeps the same gap of 30 over
    // the reverse pedal, which ends at 290.
    m.nosBtn = &b.NitroButton("Nitro", controls,
                              {.anchor = {1.0f, 1.0f}, .size = {190.0f, 190.0f}, .offset = {-70.0f, -380.0f}},
                              &b.skin.nitro);
    // A second button with the same Nitro id, so either one stands for the same input. Its skin
    // slot is null because the skin has a single nitro field, and passing that again would
    // overwrite the pointer to the first button.
    m.nosSteeringBtn = &b.NitroButton(
        "NitroSteering", controls,
        {.anchor = {1.0f, 1.0f}, .size = {170.0f, 170.0f}, .offset = {-300.0f, -320.0f}}, nullptr);
    view.gasPedal = &m.gasBtn->Object();
    view.reversePedal = &m.reverseBtn->Object();
    view.brakeButton = &brake.Object();
    view.nitro = &m.nosBtn->Object();
    view.steeringNitro = &m.nosSteeringBtn->Object();
}

void BuildCornerButtons(const HudBuild& b, SceneObject& controls) {
    UiManager* hud = &b.manager;
    // Takes the distance from the right edge, so callers pass a positive number and the sign is
    // turned here. The buttons are 120 wide and stand 140 apart, at 32, 172 and 312, which leaves
    // 20 between neighbours.
    const auto corner = [](float right) {
        return Place{.anchor = {1.0f, 0.0f}, .size = {120.0f, 120.0f}, .offset = {-right, 24.0f}};
    };
    b.skin.pause = &b.IconButton("Pause", controls, corner(32.0f), sprite_names::kPause,
                                 [hud] { hud->OpenPausePanel(); });
    b.skin.changeCamera = &b.IconButton("ChangeCamera", controls, corner(172.0f), sprite_names::kCamera,
                                        [hud] { hud->SwitchVehicleCameras(); });
    b.skin.resetVehicle = &b.IconButton("ResetCar", controls, corner(312.0f), sprite_names::kReset,
                                        [hud] { hud->ResetPlayer(); });
}

void BuildControls(const HudBuild& b, SceneObject& master) {
    SceneObject& controls = MakeFill("PlayerControlls", master);
    b.manager.playerControlls = &controls;
    // The view is created before the builders that fill it, on the object that holds every driving
    // control. Hiding that object therefore hides the pedals, the steering and the corner buttons
    // together.
    auto& view = controls.AddComponent<ControlSchemeView>();
    b.manager.controlSchemes = &view;
    BuildSchemes(b, controls, view);
    BuildPedals(b, controls, view);
    BuildCornerButtons(b, controls);
}

// The countdown object stays active so the level manager finds it by name at set-up; its
// steps show only while its clip plays. The counter is the soft glow behind the figures, shown
// by the start button and hidden by the clip's end. The figures stand above the car, and each
// step beeps as it appears.
void BuildCountdown(const HudBuild& b, SceneObject& master, ClipPtr beep) {
    constexpr float kFiguresAt = 0.25f;
    SceneObject& counter =
        MakeRect("StartingAnimationCounter", master, {.anchor = {0.5f, kFiguresAt}, .size = {900.0f, 560.0f}});
    // A halo of the era's glow behind the figures: the outlined figures read on any sky, and a
    // dark shade behind them read as a smudge.
    b.AddImage(counter, sprite_names::kGlow, b.colors.glow).raycastTarget = false;
    counter.SetActive(false);
    b.manager.startingAnimationCounter = &counter;
    // Created after the counter and under the same parent, so the figures are drawn over the glow.
    SceneObject& animation = MakeFill("321GOAnimation", master);
    // Collected in the order they are shown. The clip takes its steps from this list and the beep
    // loop counts over it, so one more entry above adds a figure, a step and a beep at once.
    std::vector<SceneObject*> steps;
    for (const char* step : {"3", "2", "1", "GO"}) {
        const bool go = std::string_view(step) == "GO";
        Text& text = b.Label(step, animation, {.anchor = {0.5f, kFiguresAt}, .size = {900.0f, 360.0f}}, step,
                             280, go ? b.colors.positive : b.colors.accent);
        ui::SetDisplayType(text, b.theme);
        steps.push_back(&text.Object());
    }
    auto& handler = animation.AddComponent<AnimationHandler>();
    AnimationClip clip = MakeCountdownClip("Countdown", steps, kCountdownStepSeconds);
    // The band goes with the last figure.
    clip.AddActiveTrack(counter, Keyframes<bool>{{0.0f, true}, {clip.Length(), false}});
    AnimationHandler* target = &handler;
    // Takes the event the clip comes with and ties the start of the game to it. This is done
    // before the loop adds the beeps, so that index 0 can only mean that event.
    clip.EventAt(0).AddPersistentListener([target] { target->StartMyGame(); });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // One event per step, at the step's own start time: index 2 sounds at 1.6 s. The beep is
        // captured by value, so the listener holds its own pointer after this function returns,
        // and the audio manager is looked up when the event fires.
        clip.AddEvent(static_cast<float>(i) * kCountdownStepSeconds).AddPersistentListener([beep] {
            if (AudioManager::Instance) AudioManager::Instance->PlaySFX(beep);
        });
    }
    auto& animator = animation.AddComponent<Animator>();
    // The clip is moved away here, so every track and event has to be added above this point.
    animator.AddClip(std::move(clip));
    // Keeps the clip from running as soon as the scene starts, since the object itself stays
    // active. Something has to enable the animator to begin the countdown.
    animator.SetEnabled(false);
    for (SceneObject* step : steps) step->SetActive(false);
}

// A full-screen dim with a panel and a title, centred in the part of the screen no advert
// covers and shrunk to fit it; returns the panel.
SceneObject& MakeDialogue(const HudBuild& b, SceneObject& dialogues, const std::string& name,
                          const std::string& title, glm::vec2 size = {1000.0f, 720.0f}) {
    // Nests three objects: the root fills the screen, the next one keeps clear of adverts, and the
    // panel scales within that. The caller gets the panel to fill, but the manager's list holds
    // the root, which is the object to switch on and off.
    SceneObject& root = MakeFill(name, dialogues);
    // Unlike the decorations, the dim still takes touches, so a press beside the panel lands on it
    // and not on the driving controls underneath.
    b.AddImage(root, {}, kDim);
    SceneObject& clear = MakeFill("ClearOfAdverts", root);
    clear.AddComponent<AdvertClearance>();
    SceneObject& panel = MakeRect("Panel", clear, {.anchor = {0.5f, 0.5f}, .size = size});
    panel.AddComponent<ScaleToFit>();
    b.AddImage(panel, sprite_names::kPanel);
    ui::SetDisplayType(
        b.Label("Title", panel,
                {.anchor = {0.5f, 0.0f}, .size = {size.x - 80.0f, 120.0f}, .offset = {0.0f, 30.0f}}, title, 72,
                b.colors.accent),
        b.theme);
    root.SetActive(false);
    // The position in this list is the panel's number, so the order in which the dialogues are
    // built fixes the numbering.
    b.manager.dialoguePanels.emplace_back(&root);
    return panel;
}

// Centres a row of equal buttons and returns the place of one. Three at 290 with gaps of 24 take
// 918 units, so their centres lie at -314, 0 and 314 and the row reaches 459 to either side,
// inside a panel 1000 wide. A single button gets 0.
Place ButtonRow(int index, int count, float width = 290.0f) {
    const float gap = 24.0f;
    const float total = static_cast<float>(count) * width + static_cast<float>(count - 1) * gap;
    const float x = -total * 0.5f + width * 0.5f + static_cast<float>(index) * (width + gap);
    return {.anchor = {0.5f, 1.0f}, .size = {width, 110.0f}, .offset = {x, -40.0f}};
}

// A quiet button above a panel's row of buttons.
Place SecondaryButton() {
    // The button row ends 150 above the panel's bottom edge, 40 of offset plus 110 of height. At
    // 175 this button clears it by 25.
    return {.anchor = {0.5f, 1.0f}, .size = {320.0f, 76.0f}, .offset = {0.0f, -175.0f}};
}

// A caption on the left from `left` and its figure on the right of the panel.
Text& FigureRow(const HudBuild& b, SceneObject& panel, int row, const std::string& caption,
                const std::string& prefix = {}, float left = 90.0f) {
    // Rows are 76 high at a pitch of 86: row 0 starts at 170, below the title, and row 5 at 600.
    const float y = 170.0f + 86.0f * static_cast<float>(row);
    b.Label(caption, panel, {.anchor = {0.0f, 0.0f}, .size = {380.0f, 76.0f}, .offset = {left, y}}, caption,
            46, b.colors.textDim, TextAlign::Left);
    // The prefix gets its own label so that the figure can be rewritten alone. The figure's box
    // begins 470 from the right edge and the prefix ends at 480, so the two never touch. An empty
    // prefix adds no object.
    if (!prefix.empty()) {
        b.Label("Prefix", panel, {.anchor = {1.0f, 0.0f}, .size = {60.0f, 76.0f}, .offset = {-480.0f, y}},
                prefix, 50, b.colors.text, TextAlign::Right);
    }
    return b.Label(caption + " Value", panel,
                   {.anchor = {1.0f, 0.0f}, .size = {380.0f, 76.0f}, .offset = {-90.0f, y}}, "", 50,
                   b.colors.text, TextAlign::Right);
}

void BuildLevelCompletePanel(const HudBuild& b, SceneObject& dialogues,
                             const std::shared_ptr<DataManager>& database) {
    // The stars and the car on the left, the figures on the right.
    constexpr float kFiguresLeft = 660.0f;
    SceneObject& panel =
        MakeDialogue(b, dialogues, "LevelCompletePanel", "LEVEL COMPLETE", {1500.0f, 980.0f});
    // MakeDialogue returns the panel, but the screen component belongs on the root, which was
    // appended to the list last. Fetch it before another dialogue is made, or this would pick the
    // wrong one.
    SceneObject& root = *b.manager.dialoguePanels.back();
    auto& screen = root.AddComponent<LevelComplete>();
    screen.database = database;
    screen.levelNoDisplay = &FigureRow(b, panel, 0, "Level", {}, kFiguresLeft);
    screen.timeDisplay = &FigureRow(b, panel, 1, "Time", {}, kFiguresLeft);
    screen.medalDisplay = &FigureRow(b, panel, 2, "Medal", {}, kFiguresLeft);
    // The badge follows the row's caption.
    SceneObject& badge =
        MakeRect("MedalBadge", panel,
                 {.anchor = {0.0f, 0.0f}, .size = {60.0f, 60.0f}, .offset = {kFiguresLeft + 170.0f, 180.0f + 2 * 86.0f}});
    // The badge's place repeats the row pitch by hand: row 2 starts at 342 and the badge at 352.
    // If FigureRow's numbers change, or the medal moves to another row, the badge has to be moved
    // with them.
    screen.medalBadge = &b.AddImage(badge, sprite_names::kCircle);
    screen.medalBadge->preserveAspect = true;
    screen.medalBadge->raycastTarget = false;
    screen.bestDisplay = &FigureRow(b, panel, 3, "Best", {}, kFiguresLeft);
    screen.rewardDisplay = &FigureRow(b, panel, 4, "Reward", "$", kFiguresLeft);
    Text& total = FigureRow(b, panel, 5, "Cash", "$", kFiguresLeft);
    // The effect under the total while it counts: a glow behind the figure.
    SceneObject& glow =
        MakeRect("CountEffect", total.Object(), {.anchor = {1.0f, 0.5f}, .size = {300.0f, 120.0f}});
    b.AddImage(glow, sprite_names::kGlow, b.colors.glow).raycastTarget = false;
    glow.SetActive(false);
    screen.totalCashDisplay = &total;
    UiManager* hud = &b.manager;
    const std::array<Button*, 3> buttons{
        &b.TextButton(
            "Home", panel, ButtonRow(0, 3), "HOME", [hud] { hud->LoadScene(std::string(scenes::kMainMenu)); },
            false),
        &b.TextButton(
            "Restart", panel, ButtonRow(1, 3), "REPLAY", [hud] { hud->RestartLevel(); }, false),
        &b.TextButton("Next", panel, ButtonRow(2, 3), "NEXT", [hud] { hud->NextBtnLevelComplete(); }),
    };
    buttons[2]->defaultFocus = true;
    // The rating button comes with the others: while the double-reward offer stands in their
    // place, nothing of the panel's foot shows round it.
    Button& rateUs = b.TextButton(
        "RateUs", panel, SecondaryButton(), "RATE US", [hud] { hud->OpenRateUs(); }, false);
    // The four buttons start hidden and go on the screen's list, which is how they are brought out
    // later. A button added to the panel's foot but left off this list would be visible from the
    // start.
    for (Button* button : {buttons[0], buttons[1], buttons[2], &rateUs}) {
        button->Object().SetActive(false);
        screen.buttonList.emplace_back(&button->Object());
    }
    BuildDoubleRewardOffer(panel, screen, b.theme);
    // Without a database the celebration is given vehicle 0.
    BuildLevelCompleteCelebration(root, panel, b.theme, database ? database->currentVehicle : 0);
    panel.AddComponent<showBanner>();
}

void BuildLevelFailedPanel(const HudBuild& b, SceneObject& dialogues) {
    SceneObject& panel = MakeDialogue(b, dialogues, "LevelFailedPanel", "LEVEL FAILED");
    b.Label("Message", panel, {.anchor = {0.5f, 0.5f}, .size = {860.0f, 200.0f}, .offset = {0.0f, -40.0f}},
            "Better luck next run.", 52, b.colors.text);
    UiManager* hud = &b.manager;
    b.TextButton(
        "Home", panel, ButtonRow(0, 3), "HOME", [hud] { hud->LoadScene(std::string(scenes::kMainMenu)); },
        false);
    b.TextButton(
        "Garage", panel, ButtonRow(1, 3), "GARAGE",
        [hud] { hud->LoadScene(std::string(scenes::kVehicleSelection)); }, false);
    b.TextButton("Retry", panel, ButtonRow(2, 3), "RETRY",
                 [hud] { hud->LoadScene(std::string(scenes::kGameplay)); })
        .defaultFocus = true;
    b.TextButton(
        "MoreGames", panel, SecondaryButton(), "MORE GAMES", [hud] { hud->OpenMoreGames(); }, false);
    panel.AddComponent<ShowAds>();
    panel.AddComponent<showBanner>();
    panel.AddComponent<ShowRectangularBanner>();
}

void BuildSparePanel(const HudBuild& b, SceneObject& dialogues) {
    // Holds number 2 in the manager's list. Dropping it would move every later panel down by one,
    // so the pause and the failure panels would answer to the wrong numbers.
    SceneObject& panel = MakeDialogue(b, dialogues, "SparePanel", "STUNTWAY", {800.0f, 480.0f});
    UiManager* hud = &b.manager;
    b.TextButton("Close", panel, ButtonRow(0, 1), "CLOSE", [hud] { hud->CloseDialogue(); }).cancel = true;
}

void BuildNewModePanel(const HudBuild& b, SceneObject& dialogues) {
    SceneObject& panel = MakeDialogue(b, dialogues, "NewModePanel", "NEW MODE UNLOCKED");
    SceneObject& picture = MakeRect(
        "NewModeImage", panel, {.anchor = {0.5f, 0.5f}, .size = {260.0f, 260.0f}, .offset = {0.0f, -30.0f}});
    b.AddImage(picture, sprite_names::kStar, b.colors.accent).preserveAspect = true;
    b.manager.newModeOpenImage = &picture;
    UiManager* hud = &b.manager;
    b.TextButton(
        "Home", panel, ButtonRow(0, 2), "HOME", [hud] { hud->LoadScene(std::string(scenes::kMainMenu)); },
        false);
    // Continues through the same call as NEXT on the level complete panel, so both ways on share
    // one path. The manager also keeps this button's object, apart from the panel's.
    Button& next =
        b.TextButton("Continue", panel, ButtonRow(1, 2), "CONTINUE", [hud] { hud->NextBtnLevelComplete(); });
    next.defaultFocus = true;
    b.manager.newModeContinueBtn = &next.Object();
}

void BuildPausePanel(const HudBuild& b, SceneObject& dialogues) {
    SceneObject& panel = MakeDialogue(b, dialogues, "PausePanel", "PAUSED");
    UiManager* hud = &b.manager;
    Button& resume = b.TextButton("Resume", panel,
                                  {.anchor = {0.5f, 0.5f}, .size = {520.0f, 130.0f}, .offset = {0.0f, -20.0f}},
                                  "RESUME", [hud] { hud->ResumeGame(); });
    // Escape paused the level and Escape resumes it.
    resume.defaultFocus = true;
    resume.cancel = true;
    b.TextButton(
        "Home", panel, ButtonRow(0, 3), "HOME", [hud] { hud->LoadScene(std::string(scenes::kMainMenu)); },
        false);
    b.TextButton(
        "Garage", panel, ButtonRow(1, 3), "GARAGE",
        [hud] { hud->LoadScene(std::string(scenes::kVehicleSelection)); }, false);
    b.TextButton(
        "Restart", panel, ButtonRow(2, 3), "RESTART",
        [hud] { hud->LoadScene(std::string(scenes::kGameplay)); }, false);
    panel.AddComponent<ShowRectangularBanner>();
}

// Panels 5 to 7 each hold a second-chance offer; declining it ends the level.
void BuildFailurePanel(const HudBuild& b, SceneObject& dialogues, const std::string& name,
                       const std::string& title, const std::string& message, RewardType reward) {
    // Adds only the title and the message; the offer built into the panel supplies the rest, and
    // `reward` tells it what is being offered.
    SceneObject& panel = MakeDialogue(b, dialogues, name, title, {1000.0f, 600.0f});
    b.Label("Message", panel, {.anchor = {0.5f, 0.5f}, .size = {860.0f, 200.0f}, .offset = {0.0f, -30.0f}},
            message, 52, b.colors.text);
    BuildSecondChanceOffer(panel, reward, b.theme);
}

// The order of these calls is the panel numbering: 0 complete, 1 failed, 2 spare, 3 new mode, 4
// pause, 5 lives, 6 time, 7 health. Add new dialogues at the end.
void BuildDialogues(const HudBuild& b, SceneObject& root, const std::shared_ptr<DataManager>& database) {
    SceneObject& dialogues = MakeFill("Dialogues", root);
    BuildLevelCompletePanel(b, dialogues, database);
    BuildLevelFailedPanel(b, dialogues);
    BuildSparePanel(b, dialogues);
    BuildNewModePanel(b, dialogues);
    BuildPausePanel(b, dialogues);
    BuildFailurePanel(b, dialogues, "LifeOverPanel", "OUT OF LIVES",
                      "The car fell off the track once too often.", RewardType::RewardAnotherLife);
    BuildFailurePanel(b, dialogues, "TimeOverPanel", "TIME OVER", "The countdown ran out before the finish.",
                      RewardType::RewardExtraTime);
    BuildFailurePanel(b, dialogues, "HealthOverPanel", "CAR WRECKED", "The car took too much damage.",
                      RewardType::RewardExtraHealth);
}

void BuildResumeOverlay(const HudBuild& b, SceneObject& root) {
    // Overlay and figure are switched off separately, so both have to be activated before the
    // number can be seen. The figure shown at build time is a placeholder for the manager to
    // replace.
    SceneObject& overlay = MakeFill("ResumeDelayPanel", root);
    b.AddImage(overlay, {}, kDim);
    Text& text = b.Label("ResumeDelay", overlay, {.anchor = {0.5f, 0.5f}, .size = {1800.0f, 600.0f}}, "3",
                         UiManager::kResumeFontSize, b.colors.text);
    text.Object().SetActive(false);
    overlay.SetActive(false);
    b.manager.resumeDelayPanel = &overlay;
    b.manager.resumeDelay = &text;
}

// Only the mode being played is dressed: the mode cannot change within the scene, and each
// skin's sprites are drawn when it is loaded.
void LoadSkin(ChangeUI& skin, GameSetting mode) {
    // Fills one of the skin's three fields and leaves the other two as they were. The mode picks
    // both the field and the file, so the two must be changed together.
    const auto folder = ContentFolder() / "hud";
    switch (mode) {
        case GameSetting::present:
            skin.present = LoadHudSkin(folder / "present.json");
            break;
        case GameSetting::PostApocalyptic:
            skin.postApocalyptic = LoadHudSkin(folder / "post.json");
            break;
        case GameSetting::future:
            skin.future = LoadHudSkin(folder / "future.json");
            break;
    }
}

}  // namespace

GameplayHudParts BuildGameplayHud() {
    Engine& engine = Engine::Current();
    // Checked before anything is created, so a run without a UI or animation system gets an empty
    // result and no half-built HUD in the scene.
    if (!UiSystem::Current() || !engine.GetSystem<AnimSystem>()) return {};
    const GameAssets& assets = GameAssets::Of(engine);
    // The current mode is read from this several times below, so the progress data must exist
    // before the HUD is built. The manager, the skin and the level complete screen share it
    // instead of holding copies.
    const auto& database = assets.Progress();
    // The long-lived objects are made here, inside the scene's build, when they do not exist
    // yet. Made later from the HUD's creation, their own construction would activate the rest
    // of the scene before the HUD subscribes, and the level manager would hear a completion
    // first and advance the level before the panel reads it.
    LoadingScreen::Instance();
    SaveManager::Instance();

    SceneObject& post = SceneObject::Create("Post Processing");
    auto& settings = post.AddComponent<PostProcessSettings>();
    // The grade the nitro boost blends in: punchier colour, warmer in the wasteland, cooler in
    // the future.
    settings.SetColorLookup(database->currentGameMode == GameSetting::PostApocalyptic
                                ? PostProcessSettings::MakeColorLookup(0.5f, 1.2f, 1.15f)
                            : database->currentGameMode == GameSetting::future
                                ? PostProcessSettings::MakeColorLookup(-0.4f, 1.35f, 1.15f)
                                : PostProcessSettings::MakeColorLookup(0.1f, 1.35f, 1.12f));

    SceneObject& root = ui::MakeCanvas("Gameplay HUD", kHudSortOrder);
    auto& manager = root.AddComponent<UiManager>();
    manager.database = database;
    manager.soundAssets = assets.Sounds();
    // Silent runs have no starter to hear; it is synthesised only when it can be.
    if (engine.GetSystem<AudioSystem>()) manager.engine = Synthesiser().Build(Synthesiser::kEngineStart);
    manager.postProcessSettings = &settings;
    manager.rateUsAddress = std::string(addresses::kStorePage);
    manager.moreGamesAddress = std::string(addresses::kMakerStorePage);
    auto& skin = root.AddComponent<ChangeUI>();
    skin.database = database;
    LoadSkin(skin, database->currentGameMode);

    // The mode is translated twice, into a theme here and into a skin file in LoadSkin. Both
    // switches have to agree, or the sprites of one look would meet the colours of another.
    const ThemeId theme = ModeTheme(database->currentGameMode);
    const HudBuild build{manager, skin, theme, ColorTheme::Get(theme)};
    // Gauges, controls, pre-race buttons and countdown hang under this object, so they move as one
    // when an advert needs room. The dialogues and the resume overlay go straight under the root;
    // being added later, they are drawn over all of it.
    SceneObject& master = MakeFill("HudMasterPanel", root);
    // The gauges and the timer move below a shown banner and back when it goes.
    master.AddComponent<AdvertClearance>();
    manager.HudMasterPanel = &master;
    BuildStatusBar(build, master);
    BuildControls(build, master);
    Text& title = BuildTopButtons(build, master);
    // Silent runs have no beep to hear either.
    BuildCountdown(build, master,
                   engine.GetSystem<AudioSystem>() ? Synthesiser().Build(Synthesiser::kCountdownBeep) : nullptr);
    BuildDialogues(build, root, database);
    BuildResumeOverlay(build, root);
    if (DevResultKeys::enabled) root.AddComponent<DevResultKeys>();
    // The title is still empty at this point; the caller gets the pointer so the level's name can
    // be written once it is known.
    return {.built = true, .levelTitle = &title};
}

}  // namespace stuntway::game
