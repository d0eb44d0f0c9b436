#include "platform/sdk/AdLook.h"

#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "platform/render/Raster.h"
#include "platform/render/SpriteArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace stuntway::ad_look {

namespace {
// Blends linearly from `a` at 0 to `b` at 1, alpha included; `t` is not clamped.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// 0..1 from the unit id, one value per `salt`.
float Vary(std::string_view unitId, int salt) {
    // The salt is spread over the whole word before the xor, so one id gives unrelated-looking
    // values for different salts. The remainder runs from 0 to 999, and dividing by 999 makes both
    // 0 and 1 reachable.
    const std::size_t hash =
        std::hash<std::string_view>{}(unitId) ^ (static_cast<std::size_t>(salt) * 0x9E3779B97F4A7C15ull);
    return static_cast<float>((hash >> 7) % 1000u) / 999.0f;
}

// Paints back to front, each shape covering the earlier ones: sky, sun, hills, ramp, car, border.
// Positions are fractions of the bitmap with y growing downwards, and most sizes follow the
// height, so the car keeps its proportions at any aspect ratio.
Bitmap DrawPicture(std::string_view unitId, int width, int height) {
    const auto& theme = Theme();
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    Bitmap picture(width, height, glm::vec4(0.0f));
    const glm::vec4 dusk =
        Mix(glm::vec4(0.98f, 0.55f, 0.25f, 1.0f), glm::vec4(0.85f, 0.35f, 0.55f, 1.0f), Vary(unitId, 1));
    // The shape function reports -1, meaning inside, for every point, so the gradient covers the
    // whole bitmap.
    raster::FillGradient(
        picture, [](glm::vec2) { return -1.0f; }, glm::vec4(0.12f, 0.16f, 0.38f, 1.0f), dusk);

    // The id moves the sun between 20% and 80% of the width; its height is fixed.
    const glm::vec2 sun{size.x * (0.2f + 0.6f * Vary(unitId, 2)), size.y * 0.42f};
    raster::Glow(
        picture, [sun, size](glm::vec2 p) { return raster::CircleDistance(p, sun, size.y * 0.1f); },
        size.y * 0.12f, glm::vec4(1.0f, 0.85f, 0.5f, 0.6f));
    raster::FillCircle(picture, sun, size.y * 0.1f, glm::vec4(1.0f, 0.9f, 0.6f, 1.0f));

    const std::array<glm::vec2, 5> hills{glm::vec2{0, size.y * 0.7f},
                                         {size.x * 0.3f, size.y * 0.55f},
                                         {size.x * 0.65f, size.y * 0.66f},
                                         {size.x, size.y * 0.52f},
                                         {size.x, size.y}};
    // The ridge points already end in the bottom right corner; the sixth point adds the bottom
    // left one and closes the area below the ridge.
    std::array<glm::vec2, 6> ground{};
    std::copy(hills.begin(), hills.end(), ground.begin());
    ground[5] = {0, size.y};
    raster::FillPolygon(picture, ground, glm::vec4(0.1f, 0.1f, 0.2f, 1.0f));

    // The ramp climbs from the left and the car leaves its lip.
    const std::array<glm::vec2, 3> ramp{glm::vec2{size.x * 0.08f, size.y * 0.92f},
                                        {size.x * 0.5f, size.y * 0.92f},
                                        {size.x * 0.5f, size.y * 0.62f}};
    raster::FillPolygon(picture, ramp, theme.primary);
    raster::DrawLine(picture, ramp[0], ramp[2], size.y * 0.02f, theme.accent);
    const glm::vec2 car{size.x * 0.66f, size.y * 0.42f};
    // These are half extents: at a height of 100 the body is 40 wide and 12 tall, and the wheels
    // sit 12 either side of its centre on the lower edge.
    const glm::vec2 body{size.y * 0.2f, size.y * 0.06f};
    raster::FillRoundedRect(picture, car - body, car + body, size.y * 0.03f, theme.secondary);
    raster::FillRoundedRect(picture, car + glm::vec2(-body.x * 0.5f, -body.y * 2.0f),
                            car + glm::vec2(body.x * 0.4f, 0.0f), size.y * 0.03f, theme.secondary);
    for (const float side : {-0.6f, 0.6f}) {
        raster::FillCircle(picture, car + glm::vec2(side * body.x, body.y), size.y * 0.045f,
                           glm::vec4(0.05f, 0.05f, 0.08f, 1.0f));
    }
    // The outline's box is inset by 2 pixels on each side: for a 200 by 100 picture it runs from 2
    // to 198 and from 2 to 98. Drawn last, it stays on top of the hills that reach the edges.
    raster::Stroke(
        picture,
        [size](glm::vec2 p) { return raster::RoundedBoxDistance(p, size * 0.5f, size * 0.5f - 2.0f, 8.0f); },
        3.0f, theme.panelEdge);
    return picture;
}
}  // namespace

const ColorTheme& Theme() {
    return ColorTheme::Get(ThemeId::Present);
}

SpritePtr ThemeSprite(std::string_view name) {
    // Built on the first call and reused for every later sprite, which works because the theme
    // never changes.
    static const SpriteAtlas atlas = SpriteArt::BuildAtlas(Theme());
    return atlas.Find(name);
}

std::shared_ptr<Texture> Picture(std::string_view unitId, int width, int height) {
    // Drawing takes a while in a debug build and a game shows few units: each is drawn once.
    static std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>> drawn;
    // A miss inserts an empty pointer, and the reference lets the assignment below fill that
    // entry. The size is part of the key, so one unit shown at two sizes gets two textures.
    auto& texture = drawn[{std::string(unitId), width, height}];
    if (!texture) {
        texture = std::make_shared<Texture>(DrawPicture(unitId, width, height), TextureSettings{},
                                            "advert:" + std::string(unitId));
    }
    return texture;
}

SceneObject& MakeRootCanvas(std::string name, int sortOrder) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    object.MarkPersistent();
    return object;
}

SceneObject& MakeFill(std::string name, SceneObject& parent) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

// Unlike a fill, which stretches with its parent, this keeps the given size and is placed by the
// anchor and offset.
SceneObject& MakeRect(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.AddComponent<RectTransform>().PinTo(anchor, size, offset);
    return object;
}

Image& AddImage(SceneObject& object, glm::vec4 color, std::string_view sprite) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    // With no name given, the image keeps its default sprite and no atlas is built.
    if (!sprite.empty()) image.sprite = ThemeSprite(sprite);
    return image;
}

Text& AddText(SceneObject& object, std::string text, int fontSize, glm::vec4 color, bool bold) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.SetFontSize(fontSize);
    label.color = color;
    label.bold = bold;
    label.align = TextAlign::Center;
    label.verticalAlign = TextVerticalAlign::Middle;
    return label;
}

}  // namespace stuntway::ad_look
