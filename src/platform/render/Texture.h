#pragma once
// An RGBA8 texture: pixels on the CPU plus sampling settings. The renderer uploads it lazily the
// first time it is drawn and again whenever its version changes, so textures can be made and
// changed headless and from any code that holds one. Shared by `std::shared_ptr`.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Bitmap.h"

namespace stuntway {

enum class TextureFilter : std::uint8_t { Nearest, Linear, Trilinear };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
};

class Texture {
public:
    Texture(Bitmap pixels, TextureSettings settings = {}, std::string name = {});

    /// A texture of the given pixels; `rgba` must hold width*height*4 bytes, else the mismatch
    /// is logged and a 1x1 magenta texture comes back so the fault shows on screen.
    [[nodiscard]] static std::shared_ptr<Texture> FromPixels(int width, int height,
                                                             std::span<const std::uint8_t> rgba,
                                                             TextureSettings settings = {},
                                                             std::string name = {});
    /// A shared 1x1 opaque white texture (untextured drawing samples it).
    static const std::shared_ptr<Texture>& White();

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    const Bitmap& Pixels() const { return pixels_; }
    /// Replaces the pixels; the renderer re-uploads before the next draw.
    void SetPixels(Bitmap pixels);

    const TextureSettings& Settings() const { return settings_; }
    void SetSettings(TextureSettings settings);
    const std::string& Name() const { return name_; }

    /// Unique for the life of the process (GPU caches key on it, never on the address).
    std::uint64_t Id() const { return id_; }
    /// Grows on every change of pixels or settings.
    std::uint64_t Version() const { return version_; }

private:
    Bitmap pixels_;
    TextureSettings settings_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace stuntway
