/*
 * Builds the era screen: three cards in a row and a button back to the main menu. One table drives
 * the cards, giving each its texts, its theme and the ModeSelection method that a click calls. The
 * ModeSelection component sits on the canvas and is handed the three card buttons, along with the
 * progress database and the sounds. Each card carries an open and a lock marker in the same place,
 * of which one is shown at the start.
 */
#include "scenes/ModeSelectionScene.h"

#include <array>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "menus/ModeSelection.h"
#include "platform/ui/Contrast.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

namespace {

using ui::Place;

// One row of the card table. The theme colours the card and also decides its starting state, while
// pick is a member function pointer, called on the screen's component when the card is clicked.
struct ModeCard {
    const char* name;
    const char* blurb;
    ThemeId theme;
    void (ModeSelection::*pick)();
};
constexpr std::array<ModeCard, 3> kCards{{
    {"Present", "City ramps and loops of today", ThemeId::Present, &ModeSelection::PresentMode},
    {"Retro", "Rusty wrecks of a ruined world", ThemeId::PostApocalyptic,
     &ModeSelection::PostApocalypticMode},
    {"Futuristic", "Neon tracks above the clouds", ThemeId::Future, &ModeSelection::FutureMode},
}};

// A card: its open marker must be child 0 and its lock marker child 1.
Button& MakeCard(const ModeCard& card, SceneObject& parent, float x, Ref<ModeSelection> screen) {
    const ColorTheme& theme = ui::Theme(card.theme);
    SceneObject& object = ui::MakeRect(
        card.name, parent, {.anchor = {0.5f, 0.52f}, .size = {520.0f, 640.0f}, .offset = {x, 0.0f}});
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kButton, card.theme);

    // Built before the other children so that it is child 0, with the lock marker next as child 1.
    // Decorations added to the card belong after both.
    SceneObject& open = ui::MakeRect(
        "Open", object, {.anchor = {0.5f, 1.0f}, .size = {360.0f, 90.0f}, .offset = {0.0f, -50.0f}});
    ui::AddImage(open, theme.accent, sprite_names::kBar, card.theme).raycastTarget = false;
    ui::MakeText("Label", open, {.anchor = {0.5f, 0.5f}, .size = {360.0f, 90.0f}}, "PLAY", 50,
                 ReadableOn(glm::vec3(theme.accent), theme.text), TextAlign::Center, true);
    // Compares the theme with Present and the lock below tests the opposite, so exactly one of the
    // two markers is active when the card is built. Only the first era starts out open.
    open.SetActive(card.theme == ThemeId::Present);

    SceneObject& lock = ui::MakeRect(
        "Lock", object, {.anchor = {0.5f, 1.0f}, .size = {360.0f, 90.0f}, .offset = {0.0f, -50.0f}});
    ui::AddImage(lock, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), sprite_names::kBar, card.theme).raycastTarget =
        false;
    ui::AddImage(ui::MakeRect("Padlock", lock,
                              {.anchor = {0.0f, 0.5f}, .size = {64.0f, 64.0f}, .offset = {40.0f, 0.0f}}),
                 theme.textDim, sprite_names::kLock, card.theme)
        .raycastTarget = false;
    ui::MakeText("Label", lock, {.anchor = {0.5f, 0.5f}, .size = {360.0f, 90.0f}, .offset = {30.0f, 0.0f}},
                 "LOCKED", 44, theme.textDim, TextAlign::Center, true);
    lock.SetActive(card.theme != ThemeId::Present);

    ui::AddImage(ui::MakeRect("Emblem", object,
                              {.anchor = {0.5f, 0.0f}, .size = {260.0f, 260.0f}, .offset = {0.0f, 60.0f}}),
                 glm::vec4(glm::vec3(theme.glow), 0.8f), sprite_names::kGlow, card.theme)
        .raycastTarget = false;
    // Shares its centre with the emblem: 60 + 260 / 2 and 115 + 150 / 2 both give 190. Changing
    // the size of one means moving its offset too.
    ui::AddImage(ui::MakeRect("Star", object,
                              {.anchor = {0.5f, 0.0f}, .size = {150.0f, 150.0f}, .offset = {0.0f, 115.0f}}),
                 theme.accent, sprite_names::kStar, card.theme)
        .raycastTarget = false;
    // The card's face may be light or dark: its texts take whichever reads on it.
    const glm::vec4 ink = ReadableOn(glm::vec3(PaintedColour(face)), theme.text);
    ui::MakeText("Name", object, {.anchor = {0.5f, 0.0f}, .size = {480.0f, 90.0f}, .offset = {0.0f, 320.0f}},
                 card.name, 66, ink, TextAlign::Center, true);
    ui::MakeText("Blurb", object,
                 {.anchor = {0.5f, 0.0f}, .size = {440.0f, 80.0f}, .offset = {0.0f, 415.0f}}, card.blurb, 32, ink);

    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    button.sprites.pressed = ui::KitSprite(sprite_names::kButtonPressed, card.theme);
    // A locked era shows the darker face.
    button.sprites.disabled = button.sprites.pressed;
    // The method pointer is copied into the handler, so it does not depend on the card parameter
    // after this function returns. One test of the screen covers both calls.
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
    // Filled in table order, so slots 0, 1 and 2 are Present, Retro and Futuristic. The
    // assignments after the loop rely on that: reordering the table without them would hand the
    // screen the wrong buttons.
    std::array<Button*, 3> buttons{};
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        // Gives x = -580, 0 and 580, so cards 520 wide stand 60 apart with the middle one centred.
        buttons[i] = &MakeCard(kCards[i], cards, (static_cast<float>(i) - 1.0f) * 580.0f, self);
    }
    screen.present = buttons[0];
    screen.PostApocalyptic = buttons[1];
    screen.future = buttons[2];
    // Focus starts on the one card that is built open.
    buttons[0]->defaultFocus = true;
    // Also answers the cancel key. The click sound is asked for before the scene change is
    // started.
    ui::MakeButton(
        "Back", canvas, {.anchor = {0.0f, 0.0f}, .size = {220.0f, 100.0f}, .offset = {30.0f, 25.0f}}, "BACK",
        [self] {
            if (!self) return;
            self->ClickSound();
            self->LoadLevel(scenes::kMainMenu);
        },
        ui::ButtonStyle::Quiet)
        .cancel = true;
}

}  // namespace stuntway::game
