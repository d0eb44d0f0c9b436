#pragma once
// The desktop window with its OpenGL 3.3 core context (SDL2). Without a display (or with
// SDL_VIDEODRIVER=offscreen and no EGL) opening fails and the caller falls back to headless.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace stuntway {

struct WindowSettings {
    std::string title = "Stuntway";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// Synchronise swaps with the display (adaptive first, then plain, then none).
    bool vsync = true;
    /// Hidden windows still render (tests, screenshots).
    bool hidden = false;
    /// Ask for OpenGL ES 3.0 at once, as a mobile build does (desktop GL 3.3 core is tried
    /// first otherwise, with ES as the fallback).
    bool openGlEs = false;
};

class Window {
public:
    /// Opens the window and its context; nullptr (with the reason logged) when no display or
    /// no OpenGL 3.3 context is available. Initialises SDL's video part as needed.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels (larger than the window size on high-DPI displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool Fullscreen() const { return fullscreen_; }
    /// Desktop-sized borderless fullscreen, or back to the windowed size.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetTitle(const std::string& title);
    void Swap();
    /// Which swap interval took effect: 1 synced, -1 adaptive, 0 none.
    int SwapInterval() const { return swapInterval_; }
    /// The refresh rate of the display the window is on, in hertz; 0 when the display does not say.
    int RefreshRate() const;
    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    int swapInterval_ = 0;
};

}  // namespace stuntway
