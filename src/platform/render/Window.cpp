/*
 * Opens an SDL window with an OpenGL context and owns both until destruction. Open works in a
 * fixed order: start SDL's video part, set the context attributes, create the window, then the
 * context, and last choose the swap interval. Failure to get the video part, the window or the
 * context logs SDL's reason and returns null. The other methods work on the stored window handle.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Attributes are SDL-wide state read when a window or context is created, so this must run before
// the creation it is meant for.
void RequestEs30() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// Desktop GL 3.3 core first; ES 3.0 serves EGL-only stacks.
SDL_GLContext CreateContext(SDL_Window* window, bool esOnly) {
    if (esOnly) return SDL_GL_CreateContext(window);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) return context;
    Log().info("[window] no OpenGL 3.3 core context ({}); trying OpenGL ES 3.0", SDL_GetError());
    RequestEs30();
    return SDL_GL_CreateContext(window);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log().warn("[window] no display: {}", SDL_GetError());
        return nullptr;
    }
    if (settings.openGlEs) {
        RequestEs30();
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = settings.width > 0 ? settings.width : 1280;
    const int height = settings.height > 0 ? settings.height : 720;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    if (!window->window_) {
        Log().warn("[window] cannot open a {}x{} window: {}", width, height, SDL_GetError());
        // window_ is still null here, so the destructor will not release the video part and this
        // call has to.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->fullscreen_ = settings.fullscreen;
    window->context_ = CreateContext(window->window_, settings.openGlEs);
    if (!window->context_) {
        Log().warn("[window] no OpenGL context: {}", SDL_GetError());
        return nullptr;  // the destructor closes the window and SDL's video part
    }
    // The swap interval belongs to the current context, so this must come before it is set.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->swapInterval_ = 0;
    if (settings.vsync) {
        // SDL returns 0 for an interval it accepts. If both -1 and 1 are refused, swapInterval_
        // stays 0.
        for (int interval : {-1, 1}) {
            if (SDL_GL_SetSwapInterval(interval) == 0) {
                window->swapInterval_ = interval;
                break;
            }
        }
    }
    // Turned off explicitly, because a driver may start with syncing on.
    if (window->swapInterval_ == 0) SDL_GL_SetSwapInterval(0);
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for. SDL counts subsystem starts, so the quit
    // below balances the start in Open.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// fullscreen_ changes only when SDL reports success, so after a failed switch ToggleFullscreen
// tries the same direction again.
void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log().warn("[window] cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    // An SDL error and an unspecified rate both come out as 0.
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

}  // namespace stuntway
