#pragma once
// An engine with the interface system, a screen of a chosen size and helpers that build canvases
// and widgets and feed pointers, one frame at a time.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {

/// Records every pointer and drag event it receives as "name:event".
class PointerProbe : public Component, public PointerHandler, public DragHandler {
public:
    explicit PointerProbe(std::vector<std::string>& log, bool drags = false) : log_(log), drags_(drags) {}
    void OnPointerDown(const PointerEvent&) override { Record("down"); }
    void OnPointerUp(const PointerEvent&) override { Record("up"); }
    void OnPointerEnter(const PointerEvent&) override { Record("enter"); }
    void OnPointerExit(const PointerEvent&) override { Record("exit"); }
    void OnPointerClick(const PointerEvent&) override { Record("click"); }
    void OnBeginDrag(const PointerEvent&) override { Record("begin-drag"); }
    void OnDrag(const PointerEvent&) override { Record("drag"); }
    void OnEndDrag(const PointerEvent&) override { Record("end-drag"); }
    float DragThreshold() const override { return drags_ ? DragHandler::kDefaultThreshold : 1e9f; }

private:
    void Record(const char* what) { log_.push_back(Name() + ":" + what); }
    std::vector<std::string>& log_;
    bool drags_;
};

class UiFixture : public EngineFixture {
protected:
    /// 1920x1080 by default, so canvas units equal screen pixels.
    explicit UiFixture(int width = 1920, int height = 1080)
        : EngineFixture(EngineConfig{.screenWidth = width, .screenHeight = height}),
          ui_(engine().AddSystem<UiSystem>()) {}

    UiSystem& Ui() { return ui_; }

    Canvas& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
        SceneObject& object = Make(std::move(name));
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    /// A rectangle pinned by its top-left corner at `topLeft` (canvas units) under `parent`.
    RectTransform& MakeBox(std::string name, SceneObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        SceneObject& object = Make(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.PinTo({0.0f, 0.0f}, size, topLeft);
        return rect;
    }

    /// A box with an image that catches pointers.
    Image& MakePanel(std::string name, SceneObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        return MakeBox(std::move(name), parent, topLeft, size).Object().AddComponent<Image>();
    }

    Button& MakeButton(std::string name, SceneObject& parent, glm::vec2 topLeft,
                       glm::vec2 size = {200, 100}) {
        Image& image = MakePanel(std::move(name), parent, topLeft, size);
        auto& button = image.Object().AddComponent<Button>();
        button.targetImage = Ref<Image>(image);
        return button;
    }

    void Down(int id, glm::vec2 at) { engine().GetInput().FeedPointer(id, at, true); }
    void Up(int id, glm::vec2 at) { engine().GetInput().FeedPointer(id, at, false); }
    void MoveTo(int id, glm::vec2 at) { engine().GetInput().FeedPointerMove(id, at); }
    /// Press and release at `at` within one frame, then run that frame.
    void Tap(glm::vec2 at, int id = 0) {
        Down(id, at);
        Up(id, at);
        RunFrames(1);
    }

    std::vector<std::string> log_;

private:
    UiSystem& ui_;
};

}  // namespace stuntway::testing
