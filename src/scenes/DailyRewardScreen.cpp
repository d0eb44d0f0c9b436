/*
 * Builds the daily-reward screen as two sibling pages under one screen object, a calendar and a
 * treasure chest, and the main-menu button that opens it. The calendar logic is a component on the
 * screen itself; it is filled with the parsed calendar data, a card factory and the widgets it
 * drives, and gets both pages once they exist. Button callbacks hold checked references, because
 * they run long after the building functions have returned. The menu button reads its reward
 * duration from that same component, so the screen has to be built before the button.
 */
#include "scenes/DailyRewardScreen.h"

#include <string>
#include <vector>

#include "core/ContentFolder.h"
#include "menus/DailyReward.h"
#include "menus/DailyRewardEntry.h"
#include "menus/MainMenu.h"
#include "menus/RewardAccepted.h"
#include "menus/RewardCalendarFile.h"
#include "menus/RewardItem.h"
#include "menus/SampleUsage.h"
#include "menus/WalletText.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/ui/Contrast.h"
#include "scenes/MainMenuButton.h"
#include "scenes/PressEffects.h"
#include "scenes/UiKit.h"
#include "services/AutoHide.h"
#include "services/GenericEvents.h"
#include "track/ContentText.h"

namespace stuntway::game {

namespace {

using ui::Place;
constexpr ThemeId kTheme = ThemeId::Present;
// Card width and gap decide how many days fit the 1500-wide row: seven take 7 * 190 + 6 * 16 =
// 1426, while eight would need 1632.
constexpr float kCardWidth = 190.0f;
constexpr float kCardGap = 16.0f;

// Gives back a default-constructed calendar when the file can't be read or parsed, after logging
// the collected errors, so the caller has a value to build the screen from either way.
RewardCalendar ShippedCalendar() {
    const auto path = ContentFolder() / "calendar.json";
    std::vector<std::string> errors;
    if (auto text = ReadContentText(path)) {
        // Sprite names in the calendar file are resolved through the kit with this screen's theme,
        // so the parser needs no knowledge of themes.
        auto lookup = [](std::string_view name) { return ui::KitSprite(name, kTheme); };
        if (auto calendar = ParseRewardCalendar(*text, path.string(), lookup, errors)) return *calendar;
    } else {
        errors.push_back(path.string() + ": missing or unreadable");
    }
    for (const std::string& error : errors) Log().error("[content] {}", error);
    return {};
}

// One day card; cards line up by their place among the container's children, centred as a row
// of `days`.
PrefabRegistry::Factory CardTemplate(std::size_t days, Ref<MainMenu> menu) {
    // The count and the menu reference are captured by value, since the factory is kept by the
    // calendar and runs after this function has returned.
    return [days, menu](SceneObject& card) {
        const ColorTheme& theme = ui::Theme(kTheme);
        const float index = static_cast<float>(card.SiblingIndex());
        // Steps are 206 wide, measured from the middle of the row. With 7 days, index 0 lands at
        // -3 * 206 = -618 and index 3 at 0. The index is the card's place among its siblings, so
        // any other child put ahead of the cards would shift the row.
        const float x = (index - (static_cast<float>(days) - 1.0f) * 0.5f) * (kCardWidth + kCardGap);
        card.AddComponent<RectTransform>().PinTo({0.5f, 0.5f}, {kCardWidth, 270.0f}, {x, 0.0f});
        Image& face = ui::AddImage(card, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
        auto& button = card.AddComponent<Button>();
        button.targetImage = &face;
        // Pressing a card just plays the click; claiming goes through the separate claim button on
        // the calendar page.
        button.onClick.AddPersistentListener([menu] {
            if (menu) menu->ClickSound();
        });
        auto& item = card.AddComponent<RewardItem>();
        item.heading = &ui::MakeText("Heading", card, {.anchor = {0.5f, 0.0f}, .size = {180.0f, 60.0f}, .offset = {0.0f, 12.0f}},
                                     "", 34, theme.text, TextAlign::Center, true);
        Image& picture = ui::AddImage(ui::MakeRect("Picture", card, {.anchor = {0.5f, 0.5f}, .size = {110.0f, 110.0f}}),
                                      glm::vec4(1.0f));
        picture.preserveAspect = true;
        // The picture lies over the card's button, so it must not take the pointer, or presses on
        // it would miss the button.
        picture.raycastTarget = false;
        item.image = &picture;
        item.Amount = &ui::MakeText("Amount", card, {.anchor = {0.5f, 1.0f}, .size = {180.0f, 56.0f}, .offset = {0.0f, -14.0f}},
                                    "", 34, theme.accent, TextAlign::Center, true);
        // The tick is a child of the dark overlay, so switching the overlay object off hides both
        // together.
        SceneObject& overlay = ui::MakeFill("Claimed", card);
        item.claimedOverlay = &ui::AddImage(overlay, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), sprite_names::kPanel, kTheme);
        item.claimedOverlay->raycastTarget = false;
        ui::AddImage(ui::MakeRect("Tick", overlay, {.anchor = {0.5f, 0.5f}, .size = {120.0f, 120.0f}}), glm::vec4(1.0f),
                     sprite_names::kCheck, kTheme)
            .raycastTarget = false;
        ui::AddPressEffect(card);
    };
}

// Plain pointers into the scene, used just while the screen is being put together. The page is a
// child of the screen, whereas the calendar component belongs to the screen object.
struct CalendarPage {
    SceneObject* page;
    DailyReward* calendar;
};

CalendarPage BuildCalendarPage(SceneObject& screen, const RewardCalendar& data, Ref<MainMenu> menu,
                               Ref<SceneObject> back, const std::shared_ptr<DataManager>& database) {
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& page = ui::MakeFill("Calendar Page", screen);
    SceneObject& box = ui::MakeRect("Calendar Box", page, {.anchor = {0.5f, 0.5f}, .size = {1560.0f, 860.0f}});
    ui::AddImage(box, glm::vec4(1.0f), sprite_names::kPanel, kTheme);
    ui::MakeText("Heading", box, {.anchor = {0.5f, 0.0f}, .size = {900.0f, 110.0f}, .offset = {0.0f, 30.0f}},
                 "Daily Reward", 72, theme.text, TextAlign::Center, true);
    auto& wallet = box.AddComponent<WalletText>();
    wallet.database = database;
    wallet.walletText = &ui::MakeText("Wallet", box,
                                      {.anchor = {1.0f, 0.0f}, .size = {360.0f, 80.0f}, .offset = {-50.0f, 45.0f}}, "",
                                      46, theme.accent, TextAlign::Right, true);
    SceneObject& row = ui::MakeRect("Cards", box, {.anchor = {0.5f, 0.0f}, .size = {1500.0f, 280.0f}, .offset = {0.0f, 190.0f}});
    ui::MakeText("Countdown Caption", box, {.anchor = {0.5f, 0.0f}, .size = {900.0f, 60.0f}, .offset = {0.0f, 500.0f}},
                 "Next reward in", 40, theme.textDim, TextAlign::Center, true);
    Text& countdown = ui::MakeText("Time Left", box, {.anchor = {0.5f, 0.0f}, .size = {600.0f, 90.0f}, .offset = {0.0f, 560.0f}},
                                   "--:--:--", 70, theme.text, TextAlign::Center, true);
    // Added to the screen and not to the page, so hiding the calendar page in favour of the chest
    // leaves this component's object active. The menu button's setup also looks for it there.
    auto* calendar = &screen.AddComponent<DailyReward>();
    Button& claim = MakeMainMenuButton(
        "Claim", box, {.anchor = {0.5f, 1.0f}, .size = {380.0f, 110.0f}, .offset = {-220.0f, -50.0f}},
        "CLAIM",
        [calendar = Ref<DailyReward>(calendar)] {
            if (calendar) calendar->ClaimRewardBtn();
        },
        menu);
    // A claim that is not due yet shows as the quiet panel rather than an orange call to act.
    claim.sprites.disabled = ui::KitSprite(sprite_names::kPanel, kTheme);
    MakeMainMenuButton(
        "Back", box, {.anchor = {0.5f, 1.0f}, .size = {380.0f, 110.0f}, .offset = {220.0f, -50.0f}}, "BACK",
        [menu, back] {
            if (menu) menu->OpenPanel(back.Get());
        },
        menu, ui::ButtonStyle::Quiet);
    calendar->rewardData = data.days;
    calendar->rewardDuration = data.rewardDuration;
    calendar->resetOnDaysEnd = data.resetOnDaysEnd;
    // The factory centres the row for this many cards, so the number given here has to match the
    // days handed over in rewardData.
    calendar->rewardPrefab = CardTemplate(data.days.size(), menu);
    calendar->rewardContainer = &row;
    calendar->rewardBtn = &claim;
    calendar->timeLeftDisplay = &countdown;
    return {&page, calendar};
}

// The chest's two looks: closed, and open with the lid raised and a glow behind it.
void AddChestClips(Animator& chest, SceneObject& lid, SceneObject& glow, SceneObject& flash) {
    auto* lidRect = lid.GetComponent<RectTransform>();
    // The clips keep this raw pointer to the lid's rectangle, so the lid must live as long as the
    // animator that plays them. Its zero offset is the closed position.
    auto moveLid = [lidRect](const glm::vec2& offset) { lidRect->anchoredPosition = offset; };
    // Single keys at time zero make this a fixed pose: lid down and glow scaled to nothing.
    // Playing it therefore undoes whatever the open clip left behind.
    AnimationClip closed("Closed");
    closed.AddTrack<glm::vec2>(moveLid, Keyframes<glm::vec2>{{0.0f, glm::vec2(0.0f)}});
    closed.AddScaleTrack(glow, Keyframes<glm::vec3>{{0.0f, glm::vec3(0.0f)}});
    AnimationClip open("Open");
    // Up is negative in interface space.
    open.AddTrack<glm::vec2>(moveLid, Keyframes<glm::vec2>{{0.0f, glm::vec2(0.0f)},
                                                           {0.12f, glm::vec2(0.0f, -170.0f)},
                                                           {0.5f, glm::vec2(0.0f, -140.0f)}});
    open.AddScaleTrack(glow, Keyframes<glm::vec3>{{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(1.0f)}});
    Ref<SceneObject> flashRef = &flash;
    // Switches the flash on 0.05 s into the opening. Nothing here switches it off: the flash
    // object carries its own AutoHide with a 0.25 s delay.
    open.AddEvent(0.05f).AddPersistentListener([flashRef] {
        if (flashRef) flashRef->SetActive(true);
    });
    chest.defaultClip = "Closed";
    chest.AddClip(std::move(closed));
    chest.AddClip(std::move(open));
    // One boolean parameter drives both directions, true to the open clip and false back to the
    // closed one. The clip names must match those given to the two clips above.
    chest.AddTransition("OpenChest", "Open", true);
    chest.AddTransition("OpenChest", "Closed", false);
}

SceneObject& BuildChestPage(SceneObject& screen, Ref<MainMenu> menu, const std::shared_ptr<DataManager>& database) {
    const ColorTheme& theme = ui::Theme(kTheme);
    SceneObject& page = ui::MakeFill("Chest Page", screen);
    auto& chestScreen = page.AddComponent<RewardAccepted>();
    chestScreen.database = database;
    // Despite the field's name, this is the daily-reward screen object that holds the chest page,
    // not the main menu.
    chestScreen.mainMenu = &screen;
    chestScreen.displayText = &ui::MakeText("Reward Text", page,
                                            {.anchor = {0.5f, 0.0f}, .size = {1400.0f, 110.0f}, .offset = {0.0f, 120.0f}},
                                            "Tap the chest to open it", 64, theme.text, TextAlign::Center, true);
    SceneObject& glow = ui::MakeRect("Glow", page, {.anchor = {0.5f, 0.55f}, .size = {900.0f, 900.0f}});
    ui::AddImage(glow, glm::vec4(glm::vec3(theme.glow), 0.8f), sprite_names::kGlow, kTheme).raycastTarget = false;
    Ref<RewardAccepted> self = &chestScreen;
    Button& tap = ui::MakeButton(
        "Tap Button", page, {.anchor = {0.5f, 0.55f}, .size = {420.0f, 420.0f}}, "",
        [self] {
            if (self) self->UpdatePanel();
        },
        ui::ButtonStyle::Quiet, kTheme);
    // The button's own face is made fully transparent so that the chest drawn inside it is what
    // shows, while the 420-unit square stays the area to tap.
    tap.targetImage->color = glm::vec4(0.0f);
    chestScreen.tapButton = &tap;
    // A child of the tap button that fills it, so the chest follows the button's place and size.
    SceneObject& chest = ui::MakeFill("Treasure Chest", tap.Object());
    Image& base = ui::AddImage(ui::MakeFill("Chest Base", chest), glm::vec4(1.0f), sprite_names::kChest, kTheme);
    base.fillMethod = FillMethod::Vertical;
    // Base and lid are the same chest sprite, filled vertically from opposite ends. The shares
    // 0.52 and 0.48 add up to 1, so with the lid at rest they meet and look like one whole chest;
    // change one and the other must follow, or a gap or overlap appears.
    base.SetFillAmount(0.52f);
    base.raycastTarget = false;
    // Sized to the button's 420 square so that both halves of the sprite have the same scale. It
    // has a fixed size and a centre anchor because the clips move it by its anchored position.
    SceneObject& lid = ui::MakeRect("Chest Lid", chest, {.anchor = {0.5f, 0.5f}, .size = {420.0f, 420.0f}});
    Image& lidImage = ui::AddImage(lid, glm::vec4(1.0f), sprite_names::kChest, kTheme);
    lidImage.fillMethod = FillMethod::Vertical;
    lidImage.fillReversed = true;
    lidImage.SetFillAmount(0.48f);
    lidImage.raycastTarget = false;
    SceneObject& flash = ui::MakeFill("Flash", page);
    ui::AddImage(flash, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f)).raycastTarget = false;
    flash.AddComponent<AutoHide>().delay = 0.25f;
    // Starts hidden, and the open clip's event turns it on.
    flash.SetActive(false);
    auto& animator = chest.AddComponent<Animator>();
    AddChestClips(animator, lid, glow, flash);
    chestScreen.treasureChest = &animator;
    ParticleSettings coins = ParticleSettings::FromPreset(ParticlePreset::Confetti);
    // Without this the coins would take on the preset's mixed confetti colours.
    coins.randomColors = false;
    coins.emissionRate = 40.0f;
    coins.speed = 9.0f;
    coins.spreadDegrees = 85.0f;
    coins.gravity = {0.0f, -9.0f, 0.0f};
    coins.startSize = 0.7f;
    coins.endSize = 0.5f;
    coins.lifetime = 1.6f;
    chestScreen.rewardEffect.emplace_back(&ui::MakeBurst("Coin Burst", page,
                                                         {.anchor = {0.5f, 0.5f}, .size = {10.0f, 10.0f}},
                                                         sprite_names::kCoin, coins, kTheme));
    ParticleSettings stars = ParticleSettings::FromPreset(ParticlePreset::Confetti);
    // Stars leave more slowly than the coins, 6 against 9, but are pulled down far less, 2 against
    // 9, so they drift while the coins drop back.
    stars.spreadDegrees = 89.0f;
    stars.speed = 6.0f;
    stars.gravity = {0.0f, -2.0f, 0.0f};
    stars.startSize = 0.35f;
    stars.endSize = 0.1f;
    chestScreen.rewardEffect.emplace_back(&ui::MakeBurst("Star Burst", page,
                                                         {.anchor = {0.5f, 0.5f}, .size = {10.0f, 10.0f}},
                                                         sprite_names::kStar, stars, kTheme));
    SceneObject& close =
        MakeMainMenuButton(
            "Close", page, {.anchor = {0.5f, 1.0f}, .size = {360.0f, 110.0f}, .offset = {0.0f, -80.0f}},
            "COLLECT",
            [self] {
                if (self) self->CloseRewardAccepted();
            },
            menu)
            .Object();
    chestScreen.closeBtn = &close;
    return page;
}

}  // namespace

// The screen object must be one the menu can open and close, since the page reset below hangs on
// its enable event.
void BuildDailyRewardScreen(SceneObject& screen, Ref<MainMenu> menu, Ref<SceneObject> back,
                            const std::shared_ptr<DataManager>& database) {
    ui::AddImage(screen, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    // Each showing starts on the calendar page; a ready reward then turns it to the chest at
    // once, which is why these run before the calendar's own activation.
    auto& pages = screen.AddComponent<GenericEvents>();
    screen.AddComponent<SampleUsage>();
    const RewardCalendar data = ShippedCalendar();
    CalendarPage calendarPage = BuildCalendarPage(screen, data, menu, back, database);
    SceneObject& chestPage = BuildChestPage(screen, menu, database);
    // The calendar gets its two panels here and not in its own builder, because the chest page
    // does not exist until both builders have run.
    calendarPage.calendar->rewardPanel = calendarPage.page;
    calendarPage.calendar->rewardCompletePanel = &chestPage;
    // The listener outlives this function, so it keeps references it can test instead of the local
    // pointers.
    Ref<SceneObject> calendarRef = calendarPage.page;
    Ref<SceneObject> chestRef = &chestPage;
    pages.onEnable.AddPersistentListener([calendarRef, chestRef] {
        if (chestRef) chestRef->SetActive(false);
        if (calendarRef) calendarRef->SetActive(true);
    });
    // Keeps the chest page out of sight from the start, without waiting for the enable event to
    // run.
    chestPage.SetActive(false);
}

void MakeDailyRewardEntry(SceneObject& parent, Ref<MainMenu> menu, SceneObject& screen) {
    const ColorTheme& theme = ui::Theme(kTheme);
    Button& button = MakeMainMenuButton(
        "Daily Reward", parent,
        {.anchor = {1.0f, 0.0f}, .size = {260.0f, 260.0f}, .offset = {-380.0f, 60.0f}}, "",
        [menu, target = Ref<SceneObject>(&screen)] {
            if (menu) menu->OpenPanel(target.Get());
        },
        menu, ui::ButtonStyle::Quiet);
    SceneObject& entry = button.Object();
    ui::AddImage(ui::MakeRect("Icon", entry, {.anchor = {0.5f, 0.42f}, .size = {170.0f, 170.0f}}), glm::vec4(1.0f),
                 sprite_names::kChest, kTheme)
        .raycastTarget = false;
    ui::MakeText("Caption", entry, {.anchor = {0.5f, 1.0f}, .size = {250.0f, 60.0f}, .offset = {0.0f, -10.0f}},
                 "Daily Reward", 34, theme.text, TextAlign::Center, true);
    SceneObject& badge = ui::MakeRect("Reward Ready", entry, {.anchor = {1.0f, 0.0f}, .size = {150.0f, 64.0f}, .offset = {20.0f, -16.0f}});
    Image& badgeFace = ui::AddImage(badge, theme.accent, sprite_names::kBar, kTheme);
    badgeFace.raycastTarget = false;
    // The text colour is worked out from the colour the badge face is painted in, so the face has
    // to be made first.
    ui::MakeText("Label", badge, {.anchor = {0.5f, 0.5f}, .size = {150.0f, 60.0f}}, "READY", 34,
                 ReadableOn(glm::vec3(PaintedColour(badgeFace)), theme.text), TextAlign::Center, true);
    // Hidden until the component below, which is given the badge, decides that it should show.
    badge.SetActive(false);
    auto& ready = entry.AddComponent<DailyRewardEntry>();
    ready.readyBadge = &badge;
    // Takes the duration from the screen's calendar so the badge and the countdown work from one
    // number. If the screen has no calendar component, the entry keeps its default.
    if (const auto* calendar = screen.GetComponent<DailyReward>()) ready.rewardDuration = calendar->rewardDuration;
}

}  // namespace stuntway::game
