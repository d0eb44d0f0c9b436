#pragma once
// Pumps the window's SDL events into the engine each frame: keyboard, mouse, touch, game
// controllers (hot-plugged) and the accelerometer into Input; the drawable size and focus into
// Screen; a close request into Engine::RequestQuit. F11 toggles fullscreen and F12 saves a
// screenshot into the folder given at construction.
#include <filesystem>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace stuntway {

class Window;

class WindowSystem : public EngineSystem {
public:
    WindowSystem(Window& window, std::filesystem::path screenshotFolder);
    ~WindowSystem() override;

    void OnAttach(Engine& engine) override;
    void OnPollDevices() override;
    /// F11 and F12, from whichever device pressed them.
    void OnInput() override;

    /// Handles one event (public so tests can feed synthetic events).
    void HandleEvent(const SDL_Event& event);
    /// The engine key of an SDL scancode; Key::Unknown for keys the game does not use.
    static Key KeyFromScancode(int scancode);
    /// The path the next F12 screenshot gets: screenshot-<n>.png in the folder.
    std::filesystem::path NextScreenshotPath();

private:
    void OpenController(int deviceIndex);
    void CloseController();
    void PollSensor();

    Window& window_;
    Engine* engine_ = nullptr;
    std::filesystem::path screenshotFolder_;
    _SDL_GameController* controller_ = nullptr;
    int controllerInstance_ = -1;
    _SDL_Sensor* accelerometer_ = nullptr;
    int screenshotCount_ = 0;
};

}  // namespace stuntway
