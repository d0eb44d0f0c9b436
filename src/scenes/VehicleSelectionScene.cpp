/*
 * Builds the garage menu: a canvas with the controller and skin components, the widgets those two
 * drive, and one hidden stage object for each shipped car. BuildVehicleSelectionScene adds the two
 * components first, and the builders then hand their widgets to them through a shared Garage
 * value. The order matters: the button callbacks need the controller to exist, and the cars need
 * the shop's widgets and the name caption. After the build, control comes in through the button
 * callbacks, which hold the screen by Ref and check it on each press.
 */
#include "scenes/VehicleSelectionScene.h"

#include <array>

#include <spdlog/fmt/fmt.h>

#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "menus/GarageUiAsset.h"
#include "menus/GarageVehicleTemplate.h"
#include "menus/UpdateGarage.h"
#include "menus/VehicleSelection.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayCars.h"
#include "scenes/MenuStage.h"
#include "scenes/UiKit.h"
#include "scenes/VehicleSelectionStageCar.h"
#include "track/CarCatalog.h"
#include "track/ContentText.h"

namespace stuntway::game {

namespace {

using ui::Place;

// The look every skin falls back to when its file is unusable.
constexpr std::string_view kFallbackSkin = R"({"backNormalState": "button", "topBackground": "white",
  "statsBackground": "panel", "statsIcons": ["arrow", "nitro", "steering_wheel", "star"],
  "sliderHollow": "bar", "sliderfilled": "bar", "nextBtnNormal": "button", "previousBtnNormal": "button",
  "selectBtnNormal": "button", "watchVideoNormal": "button"})";

// Reads the skin from the file in the content folder's "garage" directory named after
// ModeKey(mode). An unreadable file and a file that yields no asset both end at kFallbackSkin, so
// one bad file does not stop the scene from being built. The theme follows the requested mode, not
// the mode being played, so each skin finds its sprites in its own theme.
std::shared_ptr<const GarageUiAsset> LoadSkin(GameSetting mode) {
    const ThemeId theme = ui::ThemeFor(mode);
    const SpriteLookup lookup = [theme](std::string_view name) { return ui::KitSprite(name, theme); };
    const auto path = ContentFolder() / "garage" / fmt::format("{}.json", ModeKey(mode));
    std::vector<std::string> errors;
    std::optional<GarageUiAsset> asset;
    if (auto text = ReadContentText(path)) {
        asset = ParseGarageUiAsset(*text, path.string(), lookup, errors);
    } else {
        errors.push_back(fmt::format("{}: cannot be read", path.string()));
    }
    // Logged before the fallback is parsed, so these messages concern the skin file alone.
    for (const auto& error : errors) Log().error("[garage] {}", error);
    if (!asset) asset = ParseGarageUiAsset(kFallbackSkin, "built-in garage skin", lookup, errors);
    return std::make_shared<const GarageUiAsset>(std::move(*asset));
}

// What the builders pass among themselves while the scene is put together. The raw pointers borrow
// components and widgets of the canvas and are meant for the build only; callbacks that live on
// afterwards take `screen`, which can be tested. `carName` is null until BuildShop sets it.
struct Garage {
    ThemeId theme;
    Ref<VehicleSelection> screen;
    VehicleSelection* controller;
    UpdateGarage* skin;
    Text* carName;
};

// Turns a member function of the screen into a button callback. The lambda keeps its own Ref and
// the member pointer, plays the click before the action runs, and does nothing once the screen is
// gone.
std::function<void()> Pressed(Ref<VehicleSelection> screen, void (VehicleSelection::*action)()) {
    return [screen, action] {
        if (!screen) return;
        screen->ClickSound();
        (screen.Get()->*action)();
    };
}

std::function<void()> GoTo(Ref<VehicleSelection> screen, std::string_view scene) {
    // The scene name is copied into a string because the callback outlives this call, while a
    // string_view might point at text that does not.
    return [screen, scene = std::string(scene)] {
        if (!screen) return;
        screen->ClickSound();
        screen->ChangeLevel(scene);
    };
}

// The one set of shop widgets that all cars share. BuildShop creates them and BuildCars gives the
// same five pointers to each car.
struct CarWidgets {
    Image* lock;
    Text* wrongMode;
    Button* buy;
    Button* select;
    Text* price;
};

// Creates one stage object per catalogue entry and returns them in catalogue order, so an index
// into the result is also an index into ShippedCars().cars. It needs the finished shop widgets and
// caption, because each car is given them here.
std::vector<Ref<SceneObject>> BuildCars(const std::shared_ptr<DataManager>& database,
                                        const CarWidgets& widgets, Text& caption) {
    // One tyre material serves the wheels of all the cars.
    auto tyre = Material::Make(ShaderKind::Lit, glm::vec4(0.08f, 0.08f, 0.09f, 1.0f), "garage tyre");
    SceneObject& stage = SceneObject::Create("Cars");
    stage.SetLocalPosition({0.0f, 0.2f, 0.0f});
    std::vector<Ref<SceneObject>> cars;
    for (const CarSpec& model : ShippedCars().cars) {
        SceneObject& car = SceneObject::Create(fmt::format("Garage Car {}", model.number), &stage);
        // Every car starts hidden, before its meshes and components are added. Nothing in this
        // function shows one; that is left to the user of the returned list.
        car.SetActive(false);
        AddCarBodyMeshes(car, model);
        AddCarWheels(car, CarSettingsFor(model), tyre);
        // The template carries the car's identity, price and four stats next to the shared
        // widgets, so a car can be presented without going back to the catalogue.
        auto& shown = car.AddComponent<GarageVehicleTemplate>();
        shown.database = database;
        shown.vehicleGameMode = model.mode;
        shown.vehicleId = model.number;
        shown.purchasePrice = model.price;
        shown.topSpeed = model.stats.topSpeed;
        shown.acceleration = model.stats.acceleration;
        shown.handling = model.stats.handling;
        shown.durability = model.stats.durability;
        shown.lockButton = widgets.lock;
        shown.WrongModeText = widgets.wrongMode;
        shown.buyButton = widgets.buy;
        shown.selectButton = widgets.select;
        shown.vehiclePrice = widgets.price;
        auto& turning = car.AddComponent<VehicleSelectionStageCar>();
        turning.carName = model.name;
        turning.caption = &caption;
        cars.push_back(&car);
    }
    return cars;
}

// Builds the four stat rows. The index i ties a row together: its name, its icon, its empty bar
// and its filled bar sit at the same position in their arrays.
void BuildStats(SceneObject& canvas, Garage& garage) {
    // The order is fixed by the assignments after the loop, which read the bars by number: 0 is
    // top speed, 1 acceleration, 2 handling and 3 durability. Reordering the names alone would put
    // the wrong label on a bar.
    static constexpr std::array<const char*, 4> kNames{"Top Speed", "Acceleration", "Handling", "Durability"};
    const ColorTheme& theme = ui::Theme(garage.theme);
    SceneObject& panel = ui::MakeRect(
        "Stats", canvas, {.anchor = {0.0f, 0.5f}, .size = {480.0f, 470.0f}, .offset = {40.0f, 40.0f}});
    garage.skin->statsBg = &ui::AddImage(panel, glm::vec4(1.0f), sprite_names::kPanel, garage.theme);
    std::array<Image*, 4> fills{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Rows start at 45, 150, 255 and 360. The last bar begins at 360 + 44 = 404 and is 30
        // high, so it ends at 434 within the panel's 470; a fifth row would not fit.
        const float y = 45.0f + 105.0f * static_cast<float>(i);
        SceneObject& icon =
            ui::MakeRect(fmt::format("{} Icon", kNames[i]), panel,
                         {.anchor = {0.0f, 0.0f}, .size = {70.0f, 70.0f}, .offset = {30.0f, y}});
        garage.skin->statsIcons[i] = &ui::AddImage(icon, theme.accent, sprite_names::kArrow, garage.theme);
        ui::MakeText(kNames[i], panel,
                     {.anchor = {0.0f, 0.0f}, .size = {330.0f, 44.0f}, .offset = {115.0f, y - 6.0f}},
                     kNames[i], 34, theme.text, TextAlign::Left, true);
        SceneObject& hollow =
            ui::MakeRect(fmt::format("{} Bar", kNames[i]), panel,
                         {.anchor = {0.0f, 0.0f}, .size = {330.0f, 30.0f}, .offset = {115.0f, y + 44.0f}});
        garage.skin->statsBarHollow[i] =
            &ui::AddImage(hollow, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kBar, garage.theme);
        Image& fill =
            ui::AddImage(ui::MakeFill("Fill", hollow), theme.accent, sprite_names::kBar, garage.theme);
        fill.fillMethod = FillMethod::Horizontal;
        // Half full is only the starting look; the controller and the skin both receive this image
        // below.
        fill.SetFillAmount(0.5f);
        fill.raycastTarget = false;
        garage.skin->statsBarFilled[i] = &fill;
        fills[i] = &fill;
    }
    // The controller and the skin now point at the same four images: one by stat name, the other
    // by index.
    garage.controller->currentTopSpeed = fills[0];
    garage.controller->currentAcceleration = fills[1];
    garage.controller->currentHandling = fills[2];
    garage.controller->currentDurability = fills[3];
}

// Builds the panel with the car's name, lock, price and buttons. It also sets garage.carName,
// which BuildVehicleSelectionScene dereferences for BuildCars, so it has to run before the cars
// are made. The texts start empty because no car has been chosen yet.
CarWidgets BuildShop(SceneObject& canvas, Garage& garage) {
    const ColorTheme& theme = ui::Theme(garage.theme);
    SceneObject& panel = ui::MakeRect(
        "Shop", canvas, {.anchor = {1.0f, 0.5f}, .size = {480.0f, 420.0f}, .offset = {-40.0f, 40.0f}});
    ui::AddImage(panel, glm::vec4(1.0f), sprite_names::kPanel, garage.theme);
    garage.carName = &ui::MakeText("Car Name", panel,
                                   {.anchor = {0.5f, 0.0f}, .size = {440.0f, 80.0f}, .offset = {0.0f, 30.0f}},
                                   "", 52, theme.text, TextAlign::Center, true);
    SceneObject& lockObject = ui::MakeRect(
        "Vehicle Lock", panel, {.anchor = {0.0f, 0.0f}, .size = {64.0f, 64.0f}, .offset = {40.0f, 128.0f}});
    Image& lock = ui::AddImage(lockObject, theme.textDim, sprite_names::kLock, garage.theme);
    Text& price = ui::MakeText("Price", panel,
                               {.anchor = {0.5f, 0.0f}, .size = {340.0f, 80.0f}, .offset = {0.0f, 120.0f}},
                               "", 54, theme.accent, TextAlign::Center, true);
    Text& wrongMode = ui::MakeText(
        "Wrong Mode", panel, {.anchor = {0.5f, 1.0f}, .size = {430.0f, 120.0f}, .offset = {0.0f, -40.0f}}, "",
        38, theme.textDim);
    // Buy and Select are given this same place, so code that switches between them must keep just
    // one showing or they cover each other.
    const Place action{.anchor = {0.5f, 1.0f}, .size = {380.0f, 120.0f}, .offset = {0.0f, -40.0f}};
    Button& buy = ui::MakeButton("Buy", panel, action, "BUY",
                                 Pressed(garage.screen, &VehicleSelection::PurchaseVehicle),
                                 ui::ButtonStyle::Main, garage.theme);
    Button& select = ui::MakeButton("Select", panel, action, "DRIVE", GoTo(garage.screen, "GamePlay"),
                                    ui::ButtonStyle::Main, garage.theme);
    garage.skin->selectButton = select.targetImage;
    garage.controller->vehicleLockImage = &lock;
    // The controller gets the whole object of the buy button but the Button component of the
    // select button, so the two fields are not interchangeable.
    garage.controller->buyButton = &buy.Object();
    garage.controller->selectVehicleBtn = &select;
    return {.lock = &lock, .wrongMode = &wrongMode, .buy = &buy, .select = &select, .price = &price};
}

// Builds a dimmed layer over the whole canvas with a box, two texts and an OK button. It is
// returned hidden; the caller keeps the reference and activates it when the message is due, and OK
// hides it again, so one panel can be shown many times.
SceneObject& BuildMessage(SceneObject& canvas, const char* name, const char* heading, const char* body,
                          ThemeId themeId) {
    const ColorTheme& theme = ui::Theme(themeId);
    SceneObject& panel = ui::MakeFill(name, canvas);
    ui::AddImage(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    SceneObject& box = ui::MakeRect("Box", panel, {.anchor = {0.5f, 0.5f}, .size = {1000.0f, 520.0f}});
    ui::AddImage(box, glm::vec4(1.0f), sprite_names::kPanel, themeId);
    ui::MakeText("Heading", box, {.anchor = {0.5f, 0.0f}, .size = {900.0f, 110.0f}, .offset = {0.0f, 40.0f}},
                 heading, 66, theme.text, TextAlign::Center, true);
    ui::MakeText("Body", box, {.anchor = {0.5f, 0.0f}, .size = {860.0f, 170.0f}, .offset = {0.0f, 160.0f}},
                 body, 40, theme.textDim);
    // The callback holds a Ref rather than the local reference, so a press after the panel is gone
    // does nothing.
    Ref<SceneObject> self = &panel;
    Button& ok = ui::MakeButton(
        fmt::format("{} OK", name), box,
        {.anchor = {0.5f, 1.0f}, .size = {320.0f, 110.0f}, .offset = {0.0f, -40.0f}}, "OK",
        [self] {
            if (self) self->SetActive(false);
        },
        ui::ButtonStyle::Main, themeId);
    ok.cancel = true;
    panel.SetActive(false);
    return panel;
}

// Adds the controls around the car: back, wallet, previous and next, the reward video and start.
// Skinned buttons hand their target image to the skin, while the wallet text goes to the
// controller. Back and Start change the scene through GoTo; the others call the controller through
// Pressed.
void BuildNavigation(SceneObject& canvas, Garage& garage) {
    const ColorTheme& theme = ui::Theme(garage.theme);
    Button& back = ui::MakeButton(
        "Back", canvas, {.anchor = {0.0f, 0.0f}, .size = {220.0f, 100.0f}, .offset = {30.0f, 25.0f}}, "BACK",
        GoTo(garage.screen, scenes::kLevelSelection), ui::ButtonStyle::Main, garage.theme);
    garage.skin->backButton = back.targetImage;
    back.cancel = true;
    SceneObject& wallet = ui::MakeRect(
        "Wallet", canvas, {.anchor = {1.0f, 0.0f}, .size = {380.0f, 100.0f}, .offset = {-30.0f, 25.0f}});
    ui::AddImage(wallet, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), sprite_names::kBar, garage.theme);
    ui::AddImage(ui::MakeRect("Coin", wallet,
                              {.anchor = {0.0f, 0.5f}, .size = {70.0f, 70.0f}, .offset = {20.0f, 0.0f}}),
                 glm::vec4(1.0f), sprite_names::kCoin, garage.theme);
    garage.controller->walletText = &ui::MakeText(
        "Cash", wallet, {.anchor = {1.0f, 0.5f}, .size = {270.0f, 90.0f}, .offset = {-20.0f, 0.0f}}, "$ 0",
        50, theme.accent, TextAlign::Right, true);

    // Previous and Next mirror each other about the middle of the canvas, at -330 and 330, so
    // moving one means moving the other.
    Button& previous = ui::MakeButton(
        "Previous", canvas, {.anchor = {0.5f, 1.0f}, .size = {150.0f, 130.0f}, .offset = {-330.0f, -150.0f}},
        "<", Pressed(garage.screen, &VehicleSelection::PreviousVehicle), ui::ButtonStyle::Main, garage.theme);
    Button& next = ui::MakeButton(
        "Next", canvas, {.anchor = {0.5f, 1.0f}, .size = {150.0f, 130.0f}, .offset = {330.0f, -150.0f}}, ">",
        Pressed(garage.screen, &VehicleSelection::NextVehicle), ui::ButtonStyle::Main, garage.theme);
    garage.skin->prevButton = previous.targetImage;
    garage.skin->nextButton = next.targetImage;
    // The amount on this button is fixed text, not read from the reward, so a change to the reward
    // must be repeated here.
    Button& video = ui::MakeButton(
        "Watch Video", canvas, {.anchor = {0.0f, 1.0f}, .size = {420.0f, 120.0f}, .offset = {40.0f, -40.0f}},
        "+ $ 500", Pressed(garage.screen, &VehicleSelection::showRewardedVideo), ui::ButtonStyle::Main,
        garage.theme);
    garage.skin->watchVideoButton = video.targetImage;
    // Start leads to the same scene as DRIVE in the shop panel, and it is the button given the
    // default focus.
    ui::MakeButton("Start", canvas,
                   {.anchor = {1.0f, 1.0f}, .size = {420.0f, 140.0f}, .offset = {-40.0f, -40.0f}}, "START",
                   GoTo(garage.screen, "GamePlay"), ui::ButtonStyle::Main, garage.theme)
        .defaultFocus = true;
}

}  // namespace

void BuildVehicleSelectionScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    const std::shared_ptr<DataManager>& database = assets.Progress();
    const ThemeId theme = ui::ThemeFor(database->currentGameMode);
    BuildMenuStage(theme);
    SceneObject& canvas = ui::MakeMenuScreen("Garage", theme, false);
    auto& controller = canvas.AddComponent<VehicleSelection>();
    controller.database = database;
    controller.soundAssets = assets.Sounds();
    auto& skin = canvas.AddComponent<UpdateGarage>();
    skin.database = database;
    // All three skins are loaded up front, whichever mode is being played, so the skin component
    // has each at hand without reading a file later.
    skin.presentAsset = LoadSkin(GameSetting::present);
    skin.postAsset = LoadSkin(GameSetting::PostApocalyptic);
    skin.futureAsset = LoadSkin(GameSetting::future);
    // The bar is looked up by name and may be absent; the skin's field then keeps its initial
    // value.
    if (SceneObject* bar = canvas.FindChild("Top Bar")) skin.topBarBg = bar->GetComponent<Image>();
    // The controller appears twice: as a Ref for the callbacks and as a plain pointer for filling
    // its fields.
    Garage garage{
        .theme = theme, .screen = &controller, .controller = &controller, .skin = &skin, .carName = nullptr};
    BuildStats(canvas, garage);
    const CarWidgets widgets = BuildShop(canvas, garage);
    BuildNavigation(canvas, garage);
    controller.notEnoughCash = &BuildMessage(canvas, "Not Enough Cash", "Not enough cash",
                                             "Win levels or watch a video to earn more.", theme);
    controller.newVehicleUnLocked =
        &BuildMessage(canvas, "New Vehicle", "Your garage",
                      "Win levels to earn cash and buy faster cars of this era.", theme);
    // The cars come last because the call dereferences garage.carName and passes on the widgets,
    // both of which BuildShop supplies.
    controller.vehicles = BuildCars(database, widgets, *garage.carName);
}

}  // namespace stuntway::game
