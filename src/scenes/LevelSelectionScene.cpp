/*
 * Builds the level selection screen: a canvas with the LevelSelection component and, for each of
 * three game modes, a panel holding a sideways-scrolling row of ten level cards.
 * BuildLevelSelectionScene fills a SlotContext per mode and hands it through MakePanel to
 * MakeSlot, which reads the level once and uses that result for the picture, the name, the record
 * and the unavailable flag. The finished slots travel back up as GameModeLevelData into
 * levelPanelsData, in the order of kPanels. Card and Back clicks reach the component through a Ref
 * that their handlers test first.
 */
#include "scenes/LevelSelectionScene.h"

#include <algorithm>
#include <array>

#include <spdlog/fmt/fmt.h>

#include "core/BestTimes.h"
#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/Medals.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSlotTemplate.h"
#include "menus/LvlScroll.h"
#include "platform/engine/Log.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/EraPicture.h"
#include "scenes/UiKit.h"
#include "platform/render/Texture.h"
#include "track/LevelCatalog.h"
#include "track/LevelMap.h"

namespace stuntway::game {

namespace {

using ui::Place;

// Every mode gets this many cards, whether or not a level could be read for each; MakePanel
// derives the width of the row from it.
constexpr int kSlotsPerMode = 10;
// Measured from one card's left edge to the next. With cards 400 wide this leaves gaps of 140,
// which the glows in MakeSlot exactly fill.
constexpr float kSlotSpacing = 540.0f;
// The margin before the first card and again after the last.
constexpr float kSlotLead = 130.0f;
constexpr glm::vec2 kSlotSize{400.0f, 460.0f};
// The card's map is small on screen: a modest picture keeps the screen quick to build.
constexpr int kMapPixels = 160;

// One mode and its wording. The name goes into the panel's object name, its "era" heading and the
// data given to LevelSelection.
struct ModePanel {
    GameSetting mode;
    const char* name;
};
// The wording is separate from the enum: PostApocalyptic is presented as "Retro". The order here
// becomes the order of levelPanelsData.
constexpr std::array<ModePanel, 3> kPanels{{
    {GameSetting::present, "Present"},
    {GameSetting::PostApocalyptic, "Retro"},
    {GameSetting::future, "Futuristic"},
}};

// What all the cards of one mode share, so that only the index changes from card to card.
struct SlotContext {
    Ref<LevelSelection> screen;
    std::shared_ptr<DataManager> database;
    ThemeId theme;
    GameSetting mode;
};

// A level whose file is there but broken cannot be offered: it would play an empty track.
bool Unavailable(LevelId id, const LevelRead& read) {
    // A level that is merely absent is not broken, so it passes here and its card falls back to
    // the era's picture.
    if (!read.Broken()) return false;
    // Taking the first error relies on a broken read carrying at least one.
    Log().error("[level] {} is unavailable: {}", LevelIdText(id), read.errors.front());
    return true;
}

// The level's own map, fitted whole into `room`; the era's picture when the level has none.
void AddLevelPicture(SceneObject& frame, glm::vec2 room, const LevelRead& read, ThemeId theme) {
    // Stays the full room when there is no map, so the era's picture fills the frame.
    glm::vec2 size = room;
    std::shared_ptr<Texture> texture;
    if (read.level) {
        Bitmap map = DrawLevelMap(read.level->layout, kMapPixels);
        // The height is raised to at least 1 so that an empty map cannot cause a division by zero.
        const float aspect = static_cast<float>(map.Width()) / static_cast<float>(std::max(map.Height(), 1));
        // The side that runs out first sets the scale. In a room of 352 by 217 (aspect about 1.62)
        // a map twice as wide as high becomes 352 by 176, while a square one becomes 217 by 217.
        size = aspect > room.x / room.y ? glm::vec2(room.x, room.x / aspect) : glm::vec2(room.y * aspect, room.y);
        // The map is moved away here, so its width and height have to be read before this line.
        texture = std::make_shared<Texture>(std::move(map), TextureSettings{}, "level map");
    }
    auto& picture = ui::MakeRect("Picture", frame, {.anchor = {0.5f, 0.5f}, .size = size}).AddComponent<RawImage>();
    picture.texture = texture ? texture : EraPicture(theme);
    // The picture lies over the card's button and must not catch the pointer in its place.
    picture.raycastTarget = false;
}

// The open tile, top to bottom: the level's map with its number on a badge in the corner, the
// level's name and its caption; the foot of the tile is left for the level's record.
void BuildOpenTile(SceneObject& tile, int number, const std::string& name, glm::vec4 ink,
                   const SlotContext& context, const LevelRead& read) {
    const ColorTheme& theme = ui::Theme(context.theme);
    SceneObject& frame = ui::MakeRect(
        "Picture Frame", tile, {.anchor = {0.5f, 0.0f}, .size = {360.0f, 225.0f}, .offset = {0.0f, 24.0f}});
    ui::AddImage(frame, map_colors::kBackground, sprite_names::kWhite, context.theme).raycastTarget = false;
    AddLevelPicture(frame, {352.0f, 217.0f}, read, context.theme);
    // The number sits on a disc of its own, clear of whatever the picture shows.
    SceneObject& badge =
        ui::MakeRect("Badge", frame, {.anchor = {0.0f, 0.0f}, .size = {96.0f, 96.0f}, .offset = {-14.0f, -14.0f}});
    ui::AddImage(badge, theme.accent, sprite_names::kCircle, context.theme).raycastTarget = false;
    // The digit's colour is chosen against the accent of the disc, not against the card's face as
    // the name and caption are.
    ui::MakeText("Value", badge, {.anchor = {0.5f, 0.5f}, .size = {96.0f, 96.0f}}, std::to_string(number), 56,
                 ReadableOn(glm::vec3(theme.accent), theme.text), TextAlign::Center, true);
    ui::MakeText("Name", tile, {.anchor = {0.5f, 0.0f}, .size = {370.0f, 60.0f}, .offset = {0.0f, 262.0f}},
                 name, 38, ink, TextAlign::Center, true);
    ui::MakeText("Caption", tile, {.anchor = {0.5f, 0.0f}, .size = {370.0f, 44.0f}, .offset = {0.0f, 320.0f}},
                 fmt::format("LEVEL {}", number), 30, ink, TextAlign::Center, true);
}

// The player's best time on the level and the medal it earned, along the tile's foot; nothing
// for a level never completed.
void AddRecord(SceneObject& numberUi, LevelId id, const LevelRead& read, ThemeId theme) {
    // Records are looked up by the level's text id, so a change to what LevelIdText yields would
    // part levels from their stored times.
    const LevelBestTime* best = BestTimeBook::Of(Engine::Current()).Find(LevelIdText(id));
    // A stored time alone is not enough: the medal limits come from the level's definition, so a
    // level that could not be read shows no record either.
    if (!best || !read.level) return;
    const Medal medal = MedalFor(best->seconds, MedalTimesOf(read.level->definition));
    SceneObject& record =
        ui::MakeRect("Record", numberUi, {.anchor = {0.5f, 1.0f}, .size = {360.0f, 64.0f}, .offset = {0.0f, -28.0f}});
    ui::AddImage(ui::MakeRect("Medal", record, {.anchor = {0.0f, 0.5f}, .size = {56.0f, 56.0f}, .offset = {20.0f, 0.0f}}),
                 MedalColour(medal), sprite_names::kCircle, theme)
        .raycastTarget = false;
    ui::MakeText("Best Time", record, {.anchor = {1.0f, 0.5f}, .size = {270.0f, 64.0f}, .offset = {-10.0f, 0.0f}},
                 FormatRaceTime(best->seconds), 44, MedalColour(medal), TextAlign::Center, true);
}

// Builds one card with its glow and returns pointers to both; the objects themselves belong to the
// scene under `content`. The index counts from 0 and the number shown to the player from 1.
LevelSlot MakeSlot(SceneObject& content, int index, const SlotContext& context) {
    const ColorTheme& theme = ui::Theme(context.theme);
    // Card 0 starts at 130, card 1 at 670 and card 9 at 4990.
    const float x = kSlotLead + kSlotSpacing * static_cast<float>(index);
    const Place place{.anchor = {0.0f, 0.5f}, .size = kSlotSize, .offset = {x, 0.0f}};
    // The glow is a sibling of the card rather than a child, and is 140 larger each way. Shifting
    // it left by 70 centres it on the card, so it reaches 70 past either side.
    SceneObject& glow =
        ui::MakeRect(fmt::format("Highlight {}", index + 1), content,
                     {.anchor = {0.0f, 0.5f}, .size = kSlotSize + 140.0f, .offset = {x - 70.0f, 0.0f}});
    ui::AddImage(glow, glm::vec4(glm::vec3(theme.accent), 0.9f), sprite_names::kGlow, context.theme)
        .raycastTarget = false;
    glow.SetActive(false);

    SceneObject& object = ui::MakeRect(fmt::format("Level {}", index + 1), content, place);
    Image& face = ui::AddImage(object, glm::vec4(1.0f), sprite_names::kButton, context.theme);
    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    button.sprites.pressed = ui::KitSprite(sprite_names::kButtonPressed, context.theme);
    button.sprites.disabled = ui::KitSprite(sprite_names::kPanel, context.theme);
    // One card in each panel claims the focus; the panels are inactive until one is shown.
    button.defaultFocus = index == 0;
    const int number = index + 1;
    // The handler copies the Ref and the number, because the context it came from is gone by the
    // time a click arrives.
    button.onClick.AddPersistentListener([screen = context.screen, number] {
        if (!screen) return;
        screen->ClipSound();
        // LevelButton takes the number counted from 1, unlike the LevelId below, which takes the
        // index counted from 0.
        screen->LevelButton(number);
    });

    SceneObject& numberUi = ui::MakeFill("Number", object);
    const LevelId id{context.mode, index};
    // Read once and passed on, so the tile, the record and the unavailable flag all describe the
    // same result.
    const LevelRead read = ReadLevel(id, ContentFolder());
    // The ink is measured against the colour the face really shows, since its tint is plain white.
    // Without a level the name is left empty.
    BuildOpenTile(numberUi, number, read.level ? read.level->definition.name : std::string(),
                  ReadableOn(glm::vec3(PaintedColour(face)), theme.text), context, read);
    AddRecord(numberUi, id, read, context.theme);

    SceneObject& lockUi = ui::MakeFill("Lock", object);
    ui::AddImage(ui::MakeRect("Padlock", lockUi, {.anchor = {0.5f, 0.45f}, .size = {170.0f, 170.0f}}),
                 theme.textDim, sprite_names::kLock, context.theme)
        .raycastTarget = false;
    ui::MakeText("Caption", lockUi,
                 {.anchor = {0.5f, 1.0f}, .size = {360.0f, 70.0f}, .offset = {0.0f, -40.0f}},
                 fmt::format("LEVEL {}", number), 36, theme.textDim, TextAlign::Center, true);

    Button& video = ui::MakeButton(
        "Watch Video", object, {.anchor = {0.5f, 0.5f}, .size = {320.0f, 150.0f}, .offset = {0.0f, 20.0f}},
        "UNLOCK", [] {}, ui::ButtonStyle::Main, context.theme);
    ui::MakeText("Hint", video.Object(),
                 {.anchor = {0.5f, 1.0f}, .size = {320.0f, 60.0f}, .offset = {0.0f, 60.0f}}, "watch a video",
                 30, theme.textDim);

    SceneObject& unavailableUi = ui::MakeFill("Unavailable", object);
    ui::MakeText("Caption", unavailableUi, {.anchor = {0.5f, 0.45f}, .size = {360.0f, 70.0f}}, "UNAVAILABLE", 40,
                 theme.textDim, TextAlign::Center, true);
    ui::MakeText("Number", unavailableUi,
                 {.anchor = {0.5f, 1.0f}, .size = {360.0f, 70.0f}, .offset = {0.0f, -40.0f}},
                 fmt::format("LEVEL {}", number), 36, theme.textDim, TextAlign::Center, true);
    unavailableUi.SetActive(false);

    // The card's alternative faces are all built by now; the slot component receives them as
    // pointers, together with the flags that tell them apart.
    auto& slot = object.AddComponent<LevelSlotTemplate>();
    slot.database = context.database;
    // Only the first level of a mode starts out unlocked here.
    slot.isLocked = index > 0;
    slot.levelNoUi = &numberUi;
    slot.lockedUi = &lockUi;
    slot.watchAdBtn = &video;
    slot.unavailableUi = &unavailableUi;
    slot.isUnavailable = Unavailable(id, read);
    return {.levelObj = &slot, .glowEffect = &glow};
}

// Builds one mode's heading, viewport and row of cards, and returns the record LevelSelection
// works from. Slot i of levelsContainer is the card of level index i.
GameModeLevelData MakePanel(SceneObject& canvas, const ModePanel& mode, const SlotContext& context) {
    const ColorTheme& theme = ui::Theme(context.theme);
    SceneObject& panel = ui::MakeFill(fmt::format("{} Levels", mode.name), canvas);
    ui::MakeDisplayText("Mode Name", panel,
                        {.anchor = {0.5f, 0.5f}, .size = {1200.0f, 90.0f}, .offset = {0.0f, -268.0f}},
                        fmt::format("{} era", mode.name), 54, theme.accent, TextAlign::Center, context.theme);
    SceneObject& viewport = ui::MakeRect(
        "Viewport", panel, {.anchor = {0.5f, 0.5f}, .size = {1800.0f, 600.0f}, .offset = {0.0f, 90.0f}});
    // The row is far wider than the viewport, so without clipping its cards would be drawn across
    // the rest of the screen.
    viewport.GetComponent<RectTransform>()->clipChildren = true;
    ui::AddImage(viewport, glm::vec4(glm::vec3(theme.panel), 0.35f), sprite_names::kPanel, context.theme);
    // Two margins, nine steps and the last card: 260 + 4860 + 400 = 5520. The last card ends at
    // 5390, leaving the same 130 after it as before the first.
    const float width = 2.0f * kSlotLead + kSlotSpacing * (kSlotsPerMode - 1) + kSlotSize.x;
    SceneObject& content =
        ui::MakeRect("Content", viewport, {.anchor = {0.0f, 0.5f}, .size = {width, 580.0f}});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    // The row scrolls sideways only.
    scroll.vertical = false;
    content.AddComponent<LvlScroll>().database = context.database;

    GameModeLevelData data{.name = mode.name, .gameModeForThisPanel = mode.mode, .gameModePanel = &panel};
    for (int i = 0; i < kSlotsPerMode; ++i) data.levelsContainer.push_back(MakeSlot(content, i, context));
    // The controller shows the current mode's panel; the panels after it are left as they are.
    panel.SetActive(false);
    return data;
}

}  // namespace

void BuildLevelSelectionScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    // Progress is dereferenced without a check, so it must be loaded before this scene is built.
    // The theme found here dresses the canvas and the Back button; each panel takes the theme of
    // its own mode.
    const ThemeId shown = ui::ThemeFor(assets.Progress()->currentGameMode);
    SceneObject& canvas = ui::MakeMenuScreen("Select a Level", shown);
    auto& screen = canvas.AddComponent<LevelSelection>();
    screen.database = assets.Progress();
    screen.soundAssets = assets.Sounds();
    Ref<LevelSelection> self = &screen;
    for (const ModePanel& mode : kPanels) {
        // Lives for one pass of the loop only, so whatever outlasts the build has to copy from it.
        const SlotContext context{
            .screen = self, .database = assets.Progress(), .theme = ui::ThemeFor(mode.mode), .mode = mode.mode};
        screen.levelPanelsData.push_back(MakePanel(canvas, mode, context));
    }
    ui::MakeButton(
        "Back", canvas, {.anchor = {0.0f, 0.0f}, .size = {220.0f, 100.0f}, .offset = {30.0f, 25.0f}}, "BACK",
        [self] {
            if (!self) return;
            self->ClipSound();
            self->GoBack();
        },
        ui::ButtonStyle::Quiet, shown)
        .cancel = true;
}

}  // namespace stuntway::game
