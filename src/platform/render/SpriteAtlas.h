#pragma once
// Many small pictures packed into one texture, found by name. Packing into one texture keeps the
// UI to a handful of draw batches.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"

namespace stuntway {

/// One picture to pack, with its 9-slice border in pixels (zero: none).
struct SpriteImage {
    std::string name;
    Bitmap pixels;
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    /// Packs `images` into one texture no wider than `maxWidth` (shelf packing, 2 px gutters
    /// with edge pixels repeated so linear filtering never bleeds a neighbour in).
    static SpriteAtlas Build(std::vector<SpriteImage> images, std::string name, int maxWidth = 2048);

    /// The sprite of that name; nullptr (and a warning naming it) when there is none.
    SpritePtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::string, SpritePtr> sprites_;
    std::vector<std::string> names_;
};

}  // namespace stuntway
