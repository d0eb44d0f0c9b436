/*
 * Creates textures and stamps each with an id and a version, the pair by which a cached upload can
 * be told stale. The id is fixed at construction, while both setters move the version on.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
std::uint64_t NextTextureId() {
    // Atomic, so textures made on several threads still get different ids. The first id is 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(Bitmap pixels, TextureSettings settings, std::string name)
    : pixels_(std::move(pixels)), settings_(settings), name_(std::move(name)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             TextureSettings settings, std::string name) {
    // Negative sizes count as 0, since casting them to size_t would give huge numbers. A 2x3
    // picture needs 24 bytes.
    const auto expected = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4u;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        Log().error("Texture::FromPixels '{}': {}x{} needs {} bytes, got {}", name, width, height, expected,
                    rgba.size());
        return std::make_shared<Texture>(Bitmap(1, 1, {1.0f, 0.0f, 1.0f, 1.0f}), settings, std::move(name));
    }
    Bitmap pixels(width, height);
    std::copy(rgba.begin(), rgba.end(), pixels.Bytes().begin());
    return std::make_shared<Texture>(std::move(pixels), settings, std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call and shared by all callers, so a change made through the pointer
    // shows up for each of them.
    static const auto white = std::make_shared<Texture>(Bitmap(1, 1, glm::vec4(1.0f)),
                                                        TextureSettings{.filter = TextureFilter::Nearest}, "white");
    return white;
}

void Texture::SetPixels(Bitmap pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

void Texture::SetSettings(TextureSettings settings) {
    settings_ = settings;
    ++version_;
}

}  // namespace stuntway
