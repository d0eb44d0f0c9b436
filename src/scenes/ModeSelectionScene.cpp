/*
 * Builds the era choice screen from a fixed table: each row of kCards becomes one card, and
 * MakeCard returns that card's Button for the ModeSelection component on the canvas to keep. A
 * press runs through one shared handler, which plays the click sound and then calls the
 * ModeSelection method named in the card's row. The handlers hold the screen by Ref and do nothing
 * once it is empty. BACK and MY TRACKS leave through the same component's LoadLevel.
 */
#include "scenes/ModeSelectionScene.h"

#include <array>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "menus/ModeSelection.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/RawImage.h"
#include "scenes/EraPicture.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

namespace {

using ui::Place;

// One row of the card table. `pick` is a pointer to a ModeSelection method, so a single click
// handler serves every card and a new choice needs no branch in MakeCard.
struct ModeCard {
    const char* name;
    const char* blurb;
    ThemeId theme;
    void (ModeSelection::*pick)();
};
// The order here is fixed by BuildModeSelectionScene, which hands the buttons to ModeSelection by
// index: 0 is present, 1 is PostApocalyptic and 2 is future. Moving a row without changing those
// assignments would attach a button to the wrong field.
constexpr std::array<ModeCard, 3> kCards{{
    {"Present", "City ramps and loops of today", ThemeId::Present, &ModeSelection::PresentMode},
    {"Retro", "Rusty wrecks of a ruined world", ThemeId::PostApocalyptic,
     &ModeSelection::PostApocalypticMode},
    {"Futuristic", "Neon tracks above the clouds", ThemeId::Future, &ModeSelection::FutureMode},
}};

// A card: its open marker must be child 0 and its lock marker child 1. The face is the era's
// dark panel, so its light texts read on every card, under a picture of the era's world.
// `across` places the card's centre along the screen's width (0..1), so the three spread over
// a wide phone as over a tablet.
Button& MakeCard(const ModeCard& card, SceneObject& parent, float across, Ref<ModeSelection> screen) {
    const ColorTheme& theme = ui::Theme(card.theme);
    SceneObject& object =
        ui::MakeRect(card.name, parent, {.anchor = {across, 0.52f}, .size = {520.0f, 660.0f}});
    // The pivot is the point of the card that sits on its anchor, so 0.5 makes `across` mean the
    // centre and not an edge.
    object.GetComponent<RectTransform>()->pivot.x = 0.5f;
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kPanel, card.theme);

    SceneObject& open = ui::MakeRect(
        "Open", object, {.anchor = {0.5f, 1.0f}, .size = {380.0f, 96.0f}, .offset = {0.0f, -40.0f}});
    // The markers, the picture and its frame take no raycasts, so a press on them reaches the
    // card's own button. The face is left as it is, being the button's target image.
    ui::AddImage(open, theme.accent, sprite_names::kBar, card.theme).raycastTarget = false;
    ui::MakeText("Label", open, {.anchor = {0.5f, 0.5f}, .size = {380.0f, 96.0f}}, "PLAY", 52,
                 ReadableOn(glm::vec3(theme.accent), theme.text), TextAlign::Center, true);
    // Present starts open and the other two start locked. The lock marker below uses the opposite
    // test, so a new card shows exactly one of the two.
    open.SetActive(card.theme == ThemeId::Present);

    SceneObject& lock = ui::MakeRect(
        "Lock", object, {.anchor = {0.5f, 1.0f}, .size = {380.0f, 96.0f}, .offset = {0.0f, -40.0f}});
    ui::AddImage(lock, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), sprite_names::kBar, card.theme).raycastTarget =
        false;
    ui::AddImage(ui::MakeRect("Padlock", lock,
                              {.anchor = {0.0f, 0.5f}, .size = {64.0f, 64.0f}, .offset = {40.0f, 0.0f}}),
                 theme.textDim, sprite_names::kLock, card.theme)
        .raycastTarget = false;
    ui::MakeText("Label", lock, {.anchor = {0.5f, 0.5f}, .size = {380.0f, 96.0f}, .offset = {30.0f, 0.0f}},
                 "LOCKED", 44, theme.textDim, TextAlign::Center, true);
    lock.SetActive(card.theme != ThemeId::Present);

    // The frame is slightly larger than the picture centred in it, 456 by 291 against 448 by 280,
    // which leaves a border of 4 units at the sides and 5.5 above and below.
    SceneObject& frame = ui::MakeRect(
        "Picture Frame", object, {.anchor = {0.5f, 0.0f}, .size = {456.0f, 291.0f}, .offset = {0.0f, 32.0f}});
    ui::AddImage(frame, theme.panelEdge, sprite_names::kWhite, card.theme).raycastTarget = false;
    auto& picture = ui::MakeRect("Picture", frame, {.anchor = {0.5f, 0.5f}, .size = {448.0f, 280.0f}})
                        .AddComponent<RawImage>();
    picture.texture = EraPicture(card.theme);
    picture.raycastTarget = false;
    // The ink is worked out from the colour the face really paints, so the face needs its sprite
    // and tint before this point.
    const glm::vec4 ink = ReadableOn(glm::vec3(PaintedColour(face)), theme.text);
    ui::MakeDisplayText("Name", object,
                        {.anchor = {0.5f, 0.0f}, .size = {480.0f, 90.0f}, .offset = {0.0f, 335.0f}},
                        card.name, 64, theme.accent, TextAlign::Center, card.theme);
    ui::MakeText("Blurb", object, {.anchor = {0.5f, 0.0f}, .size = {440.0f, 80.0f}, .offset = {0.0f, 428.0f}},
                 card.blurb, 32, ink);

    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    // `pick` is copied into the handler, so the handler keeps no reference to the table row.
    button.onClick.AddPersistentListener([screen, pick = card.pick] {
        if (!screen) return;
        screen->ClickSound();
        (screen.Get()->*pick)();
    });
    return button;
}

}  // namespace

void BuildModeSelectionScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    SceneObject& canvas = ui::MakeMenuScreen("Choose an Era", ThemeId::Present);
    auto& screen = canvas.AddComponent<ModeSelection>();
    screen.database = assets.Progress();
    screen.soundAssets = assets.Sounds();
    Ref<ModeSelection> self = &screen;
    SceneObject& cards = ui::MakeFill("Modes", canvas);
    std::array<Button*, 3> buttons{};
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        // The centres fall in the middle of three equal thirds: i = 0, 1, 2 gives 1/6, 3/6 and 5/6
        // of the width.
        buttons[i] = &MakeCard(kCards[i], cards, (2.0f * static_cast<float>(i) + 1.0f) / 6.0f, self);
    }
    screen.present = buttons[0];
    screen.PostApocalyptic = buttons[1];
    screen.future = buttons[2];
    // Focus starts on the Present card, the one that MakeCard leaves open.
    buttons[0]->defaultFocus = true;
    ui::MakeButton(
        "Back", canvas, {.anchor = {0.0f, 0.0f}, .size = {220.0f, 100.0f}, .offset = {30.0f, 25.0f}}, "BACK",
        [self] {
            if (!self) return;
            self->ClickSound();
            self->LoadLevel(scenes::kMainMenu);
        },
        ui::ButtonStyle::Quiet)
        .cancel = true;
    // The player's own tracks stand beside the three eras.
    ui::MakeButton(
        "My Tracks", canvas, {.anchor = {1.0f, 0.0f}, .size = {320.0f, 100.0f}, .offset = {-30.0f, 25.0f}}, "MY TRACKS",
        [self] {
            if (!self) return;
            self->ClickSound();
            self->LoadLevel(scenes::kMyTracks);
        },
        ui::ButtonStyle::Quiet);
}

}  // namespace stuntway::game
