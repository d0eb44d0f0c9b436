/*
 * Builds interface objects from a few layers: a rectangle in a parent, then an image or text on
 * it, then bars, buttons and whole menu screens made out of those. Each builder creates its
 * object, adds the components and returns the part the caller is likely to go on changing. Colours
 * come from the theme passed along, and sprites from one atlas per theme that all builders share
 * through KitSprite. A menu screen separates the backdrop, which fills the canvas, from the
 * content, which makes room for the advert banner.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/SpriteArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/UiParticles.h"
#include "scenes/AdvertClearance.h"
#include "scenes/ReadableLabel.h"

namespace stuntway::game::ui {

const ColorTheme& Theme(ThemeId id) {
    return ColorTheme::Get(id);
}

ThemeId ThemeFor(GameSetting mode) {
    switch (mode) {
        case GameSetting::PostApocalyptic:
            return ThemeId::PostApocalyptic;
        case GameSetting::future:
            return ThemeId::Future;
        case GameSetting::present:
            return ThemeId::Present;
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new mode is added and not handled.
    return ThemeId::Present;
}

SpritePtr KitSprite(std::string_view name, ThemeId theme) {
    // Drawing an atlas takes a moment, and every screen of a mode uses the same one.
    static std::array<std::optional<SpriteAtlas>, kThemeCount> atlases;
    const auto index = static_cast<std::size_t>(theme);
    // A theme outside the table borrows the present one's sprites instead of indexing past the
    // end.
    if (index >= atlases.size()) return KitSprite(name, ThemeId::Present);
    // The atlas is drawn on the first request for its theme and then stays for the rest of the
    // run, so the first screen of a theme bears the cost.
    if (!atlases[index]) atlases[index] = SpriteArt::BuildAtlas(Theme(theme));
    return atlases[index]->Find(name);
}

SceneObject& MakeCanvas(std::string name, int sortOrder, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    // Every screen is laid out for 1920x1080; other shapes get room around it, never less.
    canvas.expand = true;
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

SceneObject& MakeFill(std::string name, SceneObject& parent) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

SceneObject& MakeRect(std::string name, SceneObject& parent, const Place& place) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    // The anchor is also the pivot: {0.5, 0} centres the rectangle across the parent and hangs it
    // from the top edge, while {1, 1} sets its bottom-right corner in the parent's. The offset is
    // added after that, with positive y going down.
    object.AddComponent<RectTransform>().PinTo(place.anchor, place.size, place.offset);
    return object;
}

Image& AddImage(SceneObject& object, glm::vec4 color, std::string_view sprite, ThemeId theme) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    // Without a sprite name the image stays a plain rectangle of `color`.
    if (!sprite.empty()) image.sprite = KitSprite(sprite, theme);
    return image;
}

Text& MakeText(std::string name, SceneObject& parent, const Place& place, std::string text, int fontSize,
               glm::vec4 color, TextAlign align, bool bold) {
    auto& label = MakeRect(std::move(name), parent, place).AddComponent<Text>();
    label.text = std::move(text);
    label.SetFontSize(fontSize);
    label.color = color;
    label.align = align;
    label.verticalAlign = TextVerticalAlign::Middle;
    label.bold = bold;
    // Long text breaks at the width of `place`, so the size given there decides the number of
    // lines.
    label.wrap = true;
    return label;
}

Text& MakeDisplayText(std::string name, SceneObject& parent, const Place& place, std::string text,
                      int fontSize, glm::vec4 color, TextAlign align, ThemeId theme) {
    Text& label = MakeText(std::move(name), parent, place, std::move(text), fontSize, color, align, true);
    SetDisplayType(label, theme);
    return label;
}

// Rim and shadow are worked out from the font size at the time of the call, so set the size first
// and call this again after changing it.
void SetDisplayType(Text& text, ThemeId theme) {
    const float size = static_cast<float>(text.FontSize());
    text.bold = true;
    // The rim is 6% of the font size and the shadow 5%, neither under 3 units: size 76 gets 4.56
    // and 3.8, while size 40 gets 3 for both.
    text.outline = std::max(3.0f, size * 0.06f);
    text.outlineColor = glm::vec4(glm::vec3(Theme(theme).primary) * 0.12f, 1.0f);
    text.shadowOffset = glm::vec2(0.0f, std::max(3.0f, size * 0.05f));
}

Image& MakeProgressBar(std::string name, SceneObject& parent, const Place& place, float fill, ThemeId theme) {
    SceneObject& back = MakeRect(std::move(name), parent, place);
    AddImage(back, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kBar, theme);
    // The front always covers the whole back and is revealed from one side by its fill amount. To
    // show progress, change the fill amount of the returned image, not its size.
    Image& front = AddImage(MakeFill("Fill", back), Theme(theme).accent, sprite_names::kBar, theme);
    front.fillMethod = FillMethod::Horizontal;
    front.SetFillAmount(fill);
    // The front lies over the back, so it is kept from catching pointer hits.
    front.raycastTarget = false;
    return front;
}

ParticleSystem& MakeBurst(std::string name, SceneObject& parent, const Place& place, std::string_view sprite,
                          ParticleSettings settings, ThemeId theme) {
    SceneObject& object = MakeRect(std::move(name), parent, place);
    // Set here whatever the caller passed: the interface draws these particles, so they move with
    // their object and stay out of the 3D scene. `settings` is a copy, and the caller's own is not
    // changed.
    settings.worldSpace = false;
    settings.inScene = false;
    auto& particles = object.AddComponent<ParticleSystem>(settings);
    auto& view = object.AddComponent<UiParticles>();
    // Both components sit on the same object, so the plain pointer to the particle system goes
    // with the object that owns it.
    view.source = &particles;
    if (!sprite.empty()) view.sprite = KitSprite(sprite, theme);
    return particles;
}

Button& MakeButton(std::string name, SceneObject& parent, const Place& place, std::string label,
                   std::function<void()> onClick, ButtonStyle style, ThemeId theme) {
    SceneObject& object = MakeRect(std::move(name), parent, place);
    const bool main = style == ButtonStyle::Main;
    Image& face =
        AddImage(object, glm::vec4(1.0f), main ? sprite_names::kButton : sprite_names::kPanel, theme);
    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    // Only the main style has a pressed sprite; a quiet button keeps its panel.
    if (main) button.sprites.pressed = KitSprite(sprite_names::kButtonPressed, theme);
    button.onClick.AddPersistentListener(std::move(onClick));
    // The caption fills the button, with type at 42% of its height, rounded down: a button 90 high
    // gets size 37. A long label wraps at the button's width, so it needs a wider button or a
    // shorter text.
    Text& caption = MakeText("Label", object, {.anchor = {0.5f, 0.5f}, .size = place.size}, std::move(label),
                             static_cast<int>(place.size.y * 0.42f), Theme(theme).text, TextAlign::Center, true);
    KeepReadable(caption, button, face, Theme(theme).text);
    return button;
}

namespace {

// Ties the left and right edges to the parent's and leaves the vertical placing alone. Setting
// sizeDelta.x to zero drops the width given when the rectangle was made, so the width comes from
// the anchors alone.
void StretchAcross(RectTransform& rect) {
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
    rect.sizeDelta.x = 0.0f;
}

void MakeMenuBackdrop(SceneObject& canvas, const ColorTheme& colors, ThemeId theme) {
    // The camera clears to the same colour as the backdrop image, so no seam shows wherever the
    // image does not reach.
    const glm::vec4 dark(glm::vec3(colors.primary) * 0.16f, 1.0f);
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.SetClear(CameraClear::Color);
    camera.SetClearColor(dark);
    SceneObject& backdrop = MakeFill("Backdrop", canvas);
    AddImage(backdrop, dark);
    AddImage(MakeRect("Glow", backdrop, {.anchor = {0.5f, 0.55f}, .size = {1800.0f, 1000.0f}}),
             glm::vec4(glm::vec3(colors.glow), 0.35f), sprite_names::kGlow, theme);
    // Stripes along the foot of the screen, in the theme's accent, spread over its whole width.
    constexpr int kStripes = 7;
    for (int i = 0; i < kStripes; ++i) {
        // The middle of each of seven equal slots: 0.071 for the first, 0.5 for the fourth, 0.929
        // for the last. On a width of 1920 the stripes stand about 274 apart, with gaps of some 94
        // between them.
        const float across = (static_cast<float>(i) + 0.5f) / static_cast<float>(kStripes);
        SceneObject& stripe =
            MakeRect("Stripe", backdrop, {.anchor = {across, 1.0f}, .size = {180.0f, 18.0f}, .offset = {0.0f, -40.0f}});
        // MakeRect used the anchor as the pivot, which would pull the outer stripes inwards: the
        // first would be centred near 214 instead of 137 on a width of 1920. A pivot of 0.5
        // centres each one on its anchor.
        stripe.GetComponent<RectTransform>()->pivot.x = 0.5f;
        AddImage(stripe, glm::vec4(glm::vec3(colors.accent), 0.35f), sprite_names::kBar, theme);
    }
}

}  // namespace

SceneObject& MakeMenuScreen(std::string_view title, ThemeId theme, bool backdrop) {
    const ColorTheme& colors = Theme(theme);
    SceneObject& canvas = MakeCanvas("Canvas", 0);
    // The backdrop hangs on the canvas and not on the content, so it still fills the screen when
    // the content gives way to the banner.
    if (backdrop) MakeMenuBackdrop(canvas, colors, theme);
    SceneObject& content = MakeFill("Content", canvas);
    content.AddComponent<AdvertClearance>();
    // Without a title there is no bar, and the whole content is free for widgets; with one, they
    // have to start below kTopBarHeight to stay clear of it.
    if (title.empty()) return content;
    SceneObject& bar =
        MakeRect("Top Bar", content, {.anchor = {0.5f, 0.0f}, .size = {1920.0f, kTopBarHeight}});
    // The bar spans the screen however wide it is.
    StretchAcross(*bar.GetComponent<RectTransform>());
    AddImage(bar, colors.panel, sprite_names::kWhite, theme);
    // Anchored to the foot of the bar, so this accent line takes up its lowest 6 units and adds
    // nothing to its height.
    SceneObject& edge = MakeRect("Edge", bar, {.anchor = {0.5f, 1.0f}, .size = {1920.0f, 6.0f}});
    StretchAcross(*edge.GetComponent<RectTransform>());
    AddImage(edge, colors.accent, sprite_names::kWhite, theme);
    // At 1920 wide, the centred 1100 leaves 410 units of the bar free on either side of the title.
    MakeDisplayText("Title", bar, {.anchor = {0.5f, 0.5f}, .size = {1100.0f, 120.0f}}, std::string(title), 76,
                    colors.text, TextAlign::Center, theme);
    return content;
}

}  // namespace stuntway::game::ui
