#pragma once
// The drawable size of the window (or of the virtual screen when headless) and its focus.
namespace stuntway {

class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasFocus() const { return focused_; }
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    void SetFocused(bool focused) { focused_ = focused; }

    /// The running engine's screen.
    static Screen& Main();

private:
    int width_ = 1280;
    int height_ = 720;
    bool focused_ = true;
};

}  // namespace stuntway
