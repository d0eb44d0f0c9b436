/*
 * Queues key, pointer and gamepad button events as they are fed, then replays them in order once a
 * frame to update held states and pressed or released edges. Axis and tilt values skip the queues
 * and change as soon as they are fed. ReleaseAll goes through the same queues, so its releases
 * show up as ordinary edges at the next BeginFrame. The name tables turn key and button names into
 * enum values and back by position.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Engine.h"

namespace stuntway {

namespace {
// Indexed by the numeric value of Key, so entries must stay in the enum's order.
constexpr std::string_view kKeyNames[] = {
    "Unknown", "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// Catches a missing or extra name, but not two names that are swapped.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

bool SameName(std::string_view a, std::string_view b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1 to skip "Unknown", which still ends up as Key::Unknown through the last return.
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i) {
        if (SameName(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    if (SameName(name, "Shift")) return Key::LeftShift;
    if (SameName(name, "Return")) return Key::Enter;
    if (SameName(name, "Esc")) return Key::Escape;
    return Key::Unknown;
}

// Key::Count is not a valid argument: it would index one past the table.
std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    constexpr std::string_view kNames[] = {"South", "East",     "West",      "North",
                                           "LeftShoulder", "RightShoulder", "Start", "Back",
                                           "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
    // As with the keys, only the count is checked; the order must follow GamepadButton by hand.
    static_assert(std::size(kNames) == static_cast<std::size_t>(GamepadButton::Count));
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (SameName(kNames[i], name)) return static_cast<GamepadButton>(i);
    }
    // The face buttons also go by the letters most pads print on them.
    if (SameName(name, "A")) return GamepadButton::South;
    if (SameName(name, "B")) return GamepadButton::East;
    if (SameName(name, "X")) return GamepadButton::West;
    if (SameName(name, "Y")) return GamepadButton::North;
    return std::nullopt;
}

void Input::FeedKey(Key key, bool down) { keyEvents_.push_back({key, down}); }

void Input::FeedPointer(int id, glm::vec2 position, bool down) {
    pointerEvents_.push_back({id, position, down, false});
}

void Input::FeedPointerMove(int id, glm::vec2 position) { pointerEvents_.push_back({id, position, false, true}); }

void Input::FeedGamepadButton(GamepadButton button, bool down) { padEvents_.push_back({button, down}); }

void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    float& held = axes_[static_cast<std::size_t>(axis)];
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    // Only a change after clamping counts as input, so a pad that reports the same value on every
    // poll does not. With 1.0 held, feeding 1.7 clamps to 1.0 and sets nothing.
    eventsFed_ = eventsFed_ || clamped != held;
    held = clamped;
}

// Sets no event flag, so tilt readings alone leave EventsThisFrame false.
void Input::FeedTilt(glm::vec3 acceleration) { tilt_ = acceleration; }

void Input::BeginFrame() {
    // Must be worked out before the queues are cleared below.
    eventsThisFrame_ = eventsFed_ || !keyEvents_.empty() || !padEvents_.empty() || !pointerEvents_.empty();
    eventsFed_ = false;
    pressed_.fill(false);
    released_.fill(false);
    padPressed_.fill(false);
    for (const auto& e : keyEvents_) {
        const auto i = Index(e.key);
        // Compares with the state left by the previous event, so a repeated down gives no new
        // edge. A down and an up in one batch set both pressed and released and leave the key not
        // held, so a quick tap is not lost.
        if (e.down && !held_[i]) pressed_[i] = true;
        if (!e.down && held_[i]) released_[i] = true;
        held_[i] = e.down;
    }
    keyEvents_.clear();
    for (const auto& e : padEvents_) {
        const auto i = static_cast<std::size_t>(e.button);
        if (e.down && !padHeld_[i]) padPressed_[i] = true;
        padHeld_[i] = e.down;
    }
    padEvents_.clear();

    // Fingers released last frame leave now; the mouse (id 0) stays while up, so widgets can
    // show hover. Everything starts the frame without edges.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down && p.id != kMousePointerId; });
    for (auto& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;
    for (const auto& e : pointerEvents_) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        if (e.moveOnly) {
            // A move never presses. A move for an unknown finger is dropped, while the mouse gets
            // an entry in the up state.
            if (it != pointers_.end()) {
                it->position = e.position;
            } else if (e.id == kMousePointerId) {
                pointers_.push_back({e.id, e.position, false, false, false});
            }
            continue;
        }
        if (e.down) {
            if (it == pointers_.end()) {
                pointers_.push_back({e.id, e.position, true, true, false});
            } else {
                it->position = e.position;
                // An edge already set by an earlier event in this batch is kept; a repeated down
                // on a held pointer adds none.
                it->pressedThisFrame = it->pressedThisFrame || !it->down;
                it->down = true;
            }
        } else if (it != pointers_.end()) {
            it->position = e.position;
            // The entry stays for the rest of this frame so consumers can see the release; a
            // finger is erased at the next BeginFrame.
            it->down = false;
            it->releasedThisFrame = true;
        }
    }
    pointerEvents_.clear();
}

bool Input::AnyKeyPressed() const { return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; }); }

bool Input::AnyPointerPressed() const {
    // Counts a tap that began and ended within one batch, which AnyPointerDown misses.
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.pressedThisFrame; });
}

bool Input::AnyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; });
}

// Held states do not change here: the queued releases apply at the next BeginFrame. Axes drop to
// zero at once, without counting as input.
void Input::ReleaseAll() {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) keyEvents_.push_back({static_cast<Key>(i), false});
    }
    for (const auto& p : pointers_) {
        if (p.down) pointerEvents_.push_back({p.id, p.position, false, false});
    }
    for (std::size_t i = 0; i < padHeld_.size(); ++i) {
        if (padHeld_[i]) padEvents_.push_back({static_cast<GamepadButton>(i), false});
    }
    axes_.fill(0.0f);
}

Input& Input::Main() { return Engine::Current().GetInput(); }

}  // namespace stuntway
