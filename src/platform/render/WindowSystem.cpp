/*
 * Turns SDL's event queue and sensor readings into engine state. OnAttach stores the engine
 * pointer and opens the accelerometer, so it has to run before polling, event handling or OnInput,
 * which all dereference that pointer. OnPollDevices drains the queue through HandleEvent, which
 * feeds Input and Screen, then refreshes the drawable size and samples the tilt. At most one game
 * controller is open at a time; its handle and instance id are set and cleared together, and
 * events from other pads are dropped. OnInput acts on the collected Input rather than on SDL
 * events.
 */
#include "platform/render/WindowSystem.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace stuntway {

namespace {
// SDL reports acceleration in metres per second squared; dividing by this gives tilt in units of
// g, so a device at rest reads a vector of length about 1.
constexpr float kStandardGravity = 9.80665f;
// Finger ids start at 1, so a touch can't share the mouse's pointer. SDL finger 1234, for
// instance, becomes pointer 1 + 234 = 235.
constexpr int kMousePointer = 0;

// Maps SDL's lettered face buttons to positions: A is the bottom one, hence South. Buttons not
// listed give nullopt, and HandleEvent ignores them.
std::optional<GamepadButton> PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxis> PadAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Fingers get pointer ids above the mouse's, stable while the finger is down.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(static_cast<std::uint64_t>(finger) % 1000u); }
}  // namespace

// The window is held by reference, not owned, so it must outlive this system's use of it.
WindowSystem::WindowSystem(Window& window, std::filesystem::path screenshotFolder)
    : window_(window), screenshotFolder_(std::move(screenshotFolder)) {}

// Device handles are closed before the subsystems they belong to shut down. With a pad open,
// CloseController also writes to the engine's Input, so the engine must still be alive here.
WindowSystem::~WindowSystem() {
    CloseController();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void WindowSystem::OnAttach(Engine& engine) {
    engine_ = &engine;
    // Failure is only logged: keyboard, mouse and touch work without these subsystems.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Log().info("[input] no game controller or sensor support: {}", SDL_GetError());
    }
    // Takes the first accelerometer found. With none, the pointer stays null and PollSensor does
    // nothing.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    }
    // Controllers present at start arrive as device-added events too.
    engine.GetScreen().SetSize(window_.DrawableWidth(), window_.DrawableHeight());
    engine.GetScreen().SetFocused(true);
}

void WindowSystem::OnPollDevices() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Read after the queue is drained, on every poll, so resizes and fullscreen switches need no
    // event case of their own.
    engine_->GetScreen().SetSize(window_.DrawableWidth(), window_.DrawableHeight());
    PollSensor();
}

void WindowSystem::OnInput() {
    // Read from the frame's whole input, so a key a script presses works as a real one does.
    const Input& input = engine_->GetInput();
    if (input.Pressed(Key::F11)) window_.ToggleFullscreen();
    if (input.Pressed(Key::F12)) {
        // The path is requested only when a render system exists, so F12 without one uses up no
        // screenshot number.
        if (auto* render = engine_->GetSystem<RenderSystem>()) (void)render->Screenshot(NextScreenshotPath());
    }
}

void WindowSystem::HandleEvent(const SDL_Event& event) {
    assert(engine_ && "HandleEvent before the system was added to an engine");
    Input& input = engine_->GetInput();
    // Starting at 1, together with the max below, keeps the scale from dividing by zero. A
    // 1280-point window with 2560 drawable pixels gives a scale of 2, so a click at x = 100 lands
    // on pixel 200.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_.Handle(), &windowW, &windowH);
    // Mouse positions come in window points; the game works in drawable pixels.
    const glm::vec2 pointScale(static_cast<float>(window_.DrawableWidth()) / static_cast<float>(std::max(1, windowW)),
                               static_cast<float>(window_.DrawableHeight()) / static_cast<float>(std::max(1, windowH)));
    const glm::vec2 drawable(static_cast<float>(window_.DrawableWidth()), static_cast<float>(window_.DrawableHeight()));
    switch (event.type) {
        case SDL_QUIT: engine_->RequestQuit(0); break;
        case SDL_APP_DIDENTERBACKGROUND:  // mobile: treated as losing focus
            engine_->GetScreen().SetFocused(false);
            input.ReleaseAll();
            break;
        case SDL_APP_DIDENTERFOREGROUND: engine_->GetScreen().SetFocused(true); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine_->GetScreen().SetFocused(false);
                // Key-up events for held keys may go elsewhere once focus is lost, so everything
                // is released now instead of staying held.
                input.ReleaseAll();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine_->GetScreen().SetFocused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                engine_->RequestQuit(0);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends further key-down events while a key is held; only the first counts
            // as a press.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            if (key != Key::Unknown) input.FeedKey(key, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also synthesise mouse events from touches. Those are skipped because the
            // finger cases already deliver them, and one tap would otherwise drive two pointers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.FeedPointer(kMousePointer, glm::vec2(event.button.x, event.button.y) * pointScale,
                              event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.FeedPointerMove(kMousePointer, glm::vec2(event.motion.x, event.motion.y) * pointScale);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // Finger positions are fractions of the window, so they scale by the drawable size,
            // not by pointScale: 0.5 across 2560 pixels is 1280.
            input.FeedPointer(FingerPointer(event.tfinger.fingerId), glm::vec2(event.tfinger.x, event.tfinger.y) * drawable,
                              event.type == SDL_FINGERDOWN);
            break;
        case SDL_FINGERMOTION:
            input.FeedPointerMove(FingerPointer(event.tfinger.fingerId), glm::vec2(event.tfinger.x, event.tfinger.y) * drawable);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, whereas in the removal event it is an instance id. A
            // second pad is ignored while one is open.
            if (!controller_) OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which == controllerInstance_) {
                CloseController();
                // Falls back to another pad still plugged in. A failed open leaves the handle
                // null, so the loop tries the next one.
                for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
                    if (SDL_IsGameController(i)) OpenController(i);
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which != controllerInstance_) break;
            if (auto button = PadButton(event.cbutton.button)) {
                input.FeedGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != controllerInstance_) break;
            if (auto axis = PadAxis(event.caxis.axis)) {
                // Raw values run from -32768 to 32767, so full negative deflection divides to
                // slightly below -1 and needs the clamp.
                input.FeedGamepadAxis(*axis, std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f));
            }
            break;
        default: break;
    }
}

void WindowSystem::OpenController(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) {
        Log().warn("[input] cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go; the instance id stays fixed for the connection,
    // and later events carry it.
    controllerInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    engine_->GetInput().SetGamepadConnected(true);
    Log().info("[input] game controller connected: {}", SDL_GameControllerName(controller_) ? SDL_GameControllerName(controller_) : "?");
}

void WindowSystem::CloseController() {
    // Makes closing without an open pad a no-op, as the destructor relies on.
    if (!controller_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerInstance_ = -1;
    if (engine_) {
        Input& input = engine_->GetInput();
        input.SetGamepadConnected(false);
        // Nothing stays held on a pad that is gone.
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) input.FeedGamepadButton(static_cast<GamepadButton>(b), false);
        for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) input.FeedGamepadAxis(static_cast<GamepadAxis>(a), 0.0f);
    }
}

void WindowSystem::PollSensor() {
    if (!accelerometer_) return;
    float data[3] = {};
    // Zero means success; after a failed read no tilt is fed for this poll.
    if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
        engine_->GetInput().FeedTilt(glm::vec3(data[0], data[1], data[2]) / kStandardGravity);
    }
}

// Counts up until a name is free: with screenshot-1.png and screenshot-2.png on disk, the first
// call returns screenshot-3.png. Every call advances the counter, even if nothing is then saved.
std::filesystem::path WindowSystem::NextScreenshotPath() {
    std::error_code ec;
    std::filesystem::path path;
    do {
        path = screenshotFolder_ / ("screenshot-" + std::to_string(++screenshotCount_) + ".png");
    } while (std::filesystem::exists(path, ec));
    // The error-code overload of exists returns false on failure, so an unreadable folder ends the
    // loop instead of throwing.
    return path;
}

// Scancodes name physical key positions, so the mapping doesn't follow the keyboard layout. The
// range cases rely on Key listing its letters, digits 1 to 9 and F1 to F12 consecutively in SDL's
// order: D is three past A in both.
Key WindowSystem::KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
        // SDL places 0 after 9, outside the 1 to 9 run above, so it is mapped separately.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        default: return Key::Unknown;
    }
}

}  // namespace stuntway
