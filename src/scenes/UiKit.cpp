#include "scenes/UiKit.h"

#include <memory>

#include "platform/render/SpriteArt.h"
#include "platform/ui/Canvas.h"

namespace stuntway::game::ui {

const ColorTheme& Theme() {
    return ColorTheme::Get(ThemeId::Present);
}

SpritePtr KitSprite(std::string_view name) {
    // Drawing the atlas takes a moment, and every screen uses the same one.
    static const SpriteAtlas atlas = SpriteArt::BuildAtlas(Theme());
    return atlas.Find(name);
}

SceneObject& MakeCanvas(std::string name, int sortOrder, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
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
    object.AddComponent<RectTransform>().PinTo(place.anchor, place.size, place.offset);
    return object;
}

Image& AddImage(SceneObject& object, glm::vec4 color, std::string_view sprite) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    if (!sprite.empty()) image.sprite = KitSprite(sprite);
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
    label.wrap = true;
    return label;
}

Image& MakeProgressBar(std::string name, SceneObject& parent, const Place& place, float fill) {
    SceneObject& back = MakeRect(std::move(name), parent, place);
    AddImage(back, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kBar);
    Image& front = AddImage(MakeFill("Fill", back), Theme().accent, sprite_names::kBar);
    front.fillMethod = FillMethod::Horizontal;
    front.SetFillAmount(fill);
    front.raycastTarget = false;
    return front;
}

Button& MakeButton(std::string name, SceneObject& parent, const Place& place, std::string label,
                   std::function<void()> onClick, ButtonStyle style) {
    SceneObject& object = MakeRect(std::move(name), parent, place);
    const bool main = style == ButtonStyle::Main;
    Image& face = AddImage(object, glm::vec4(1.0f), main ? sprite_names::kButton : sprite_names::kPanel);
    auto& button = object.AddComponent<Button>();
    button.targetImage = &face;
    if (main) button.sprites.pressed = KitSprite(sprite_names::kButtonPressed);
    button.onClick.AddPersistentListener(std::move(onClick));
    MakeText("Label", object, {.anchor = {0.5f, 0.5f}, .size = place.size}, std::move(label),
             static_cast<int>(place.size.y * 0.42f), Theme().text, TextAlign::Center, true);
    return button;
}

}  // namespace stuntway::game::ui
