#pragma once
// Keyboard, pointers (mouse and touch) and gamepad state for one frame. Devices and scripted
// input feed events between frames or while polling; the engine then turns them into held,
// pressed-this-frame and released-this-frame states before the input consumers run.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

enum class Key : std::uint8_t {
    Unknown,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// "Space", "Up", "A", "LeftShift", ... (case-insensitive); Key::Unknown when none matches.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class GamepadButton : std::uint8_t {
    South, East, West, North, LeftShoulder, RightShoulder, Start, Back,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
/// "South" (or "A"), "East" ("B"), "DPadUp", ... (case-insensitive); nullopt when none matches.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// One finger or the mouse; positions in screen pixels, origin top-left.
struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

class Input {
public:
    /// The mouse is pointer 0; it stays in Pointers() while no button is held.
    static constexpr int kMousePointerId = 0;

    // Feeding (devices, the script runner). Takes effect at the next BeginFrame.
    void FeedKey(Key key, bool down);
    void FeedPointer(int id, glm::vec2 position, bool down);
    void FeedPointerMove(int id, glm::vec2 position);
    void FeedGamepadButton(GamepadButton button, bool down);
    void FeedGamepadAxis(GamepadAxis axis, float value);
    void FeedTilt(glm::vec3 acceleration);
    void SetGamepadConnected(bool connected) { gamepadConnected_ = connected; }

    /// Applies the fed events and computes this frame's edges. Called once per frame.
    void BeginFrame();
    /// Whether any key, pointer or gamepad event was fed since the last BeginFrame.
    bool EventsThisFrame() const { return eventsThisFrame_; }

    bool Held(Key key) const { return held_[Index(key)]; }
    bool Pressed(Key key) const { return pressed_[Index(key)]; }
    bool Released(Key key) const { return released_[Index(key)]; }
    bool AnyKeyPressed() const;

    const std::vector<Pointer>& Pointers() const { return pointers_; }
    /// Any pointer went down this frame (a tap anywhere).
    bool AnyPointerPressed() const;
    /// Any pointer is held down.
    bool AnyPointerDown() const;

    bool GamepadConnected() const { return gamepadConnected_; }
    bool Held(GamepadButton button) const { return padHeld_[static_cast<int>(button)]; }
    bool Pressed(GamepadButton button) const { return padPressed_[static_cast<int>(button)]; }
    float Axis(GamepadAxis axis) const { return axes_[static_cast<int>(axis)]; }
    /// The last accelerometer reading in g, when a device reports one.
    std::optional<glm::vec3> Tilt() const { return tilt_; }

    /// Drops every held key and pointer (focus lost, scene reset in tests).
    void ReleaseAll();

    /// The running engine's input.
    static Input& Main();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    struct KeyEvent { Key key; bool down; };
    struct PointerEvent { int id; glm::vec2 position; bool down; bool moveOnly; };
    struct PadEvent { GamepadButton button; bool down; };

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPadButtons = static_cast<std::size_t>(GamepadButton::Count);
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> released_{};
    std::array<bool, kPadButtons> padHeld_{};
    std::array<bool, kPadButtons> padPressed_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
    std::vector<Pointer> pointers_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<PadEvent> padEvents_;
    std::optional<glm::vec3> tilt_;
    bool gamepadConnected_ = false;
    bool eventsThisFrame_ = false;
    bool eventsFed_ = false;  // an axis moved since the last BeginFrame
};

}  // namespace stuntway
