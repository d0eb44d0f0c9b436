/*
 * Lays pictures out on shelves, tallest first, copies them into one bitmap and wraps that in a
 * texture which all the resulting sprites share. Build makes three passes over the same indices:
 * choose placements, copy pixels with their gutters, then create the named sprites. Lookups
 * afterwards use the name map alone.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
constexpr int kGutter = 2;

struct Placement {
    int x = 0;
    int y = 0;
};

// Repeats the picture's outermost pixels into the gutter around it.
void ExtrudeEdges(Bitmap& atlas, const Bitmap& image, int left, int top) {
    const int w = image.Width();
    const int h = image.Height();
    for (int y = -kGutter; y < h + kGutter; ++y) {
        for (int x = -kGutter; x < w + kGutter; ++x) {
            // Blit has already copied the pixels inside the picture. The clamps pick the nearest
            // edge pixel: with w = 4, x = -2 reads column 0 and x = 5 reads column 3. An empty
            // picture would give clamp an upper bound below zero, which is why Build skips those.
            if (x >= 0 && y >= 0 && x < w && y < h) continue;
            const int sx = std::clamp(x, 0, w - 1);
            const int sy = std::clamp(y, 0, h - 1);
            atlas.Set(left + x, top + y, image.ColorAt(sx, sy));
        }
    }
}
}  // namespace

SpriteAtlas SpriteAtlas::Build(std::vector<SpriteImage> images, std::string name, int maxWidth) {
    SpriteAtlas atlas;
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves images in the caller's order, and the stable sort keeps equal heights
    // in that order too.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a].pixels.Height() > images[b].pixels.Height(); });

    std::vector<Placement> placements(images.size());
    int penX = kGutter;
    int penY = kGutter;
    int shelfHeight = 0;
    int usedWidth = 0;
    for (std::size_t index : order) {
        const Bitmap& px = images[index].pixels;
        // The second test keeps a very wide picture from starting a new shelf when it is already
        // the first on one.
        if (penX + px.Width() + kGutter > maxWidth && penX > kGutter) {
            penX = kGutter;
            penY += shelfHeight + 2 * kGutter;
            shelfHeight = 0;
        }
        placements[index] = {penX, penY};
        // Each step leaves room for two gutters: a 64 px picture at x = 2 ends at 66 and the next
        // one starts at 70.
        penX += px.Width() + 2 * kGutter;
        usedWidth = std::max(usedWidth, penX);
        shelfHeight = std::max(shelfHeight, px.Height());
    }
    const int height = std::max(1, penY + shelfHeight + kGutter);

    Bitmap pixels(std::max(1, usedWidth), height);
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].pixels.Empty()) continue;
        pixels.Blit(images[i].pixels, placements[i].x, placements[i].y);
        ExtrudeEdges(pixels, images[i].pixels, placements[i].x, placements[i].y);
    }
    atlas.texture_ = std::make_shared<Texture>(std::move(pixels), TextureSettings{.filter = TextureFilter::Linear},
                                               std::move(name));

    for (std::size_t i = 0; i < images.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = images[i].name;
        sprite->texture = atlas.texture_;
        sprite->region = {static_cast<float>(placements[i].x), static_cast<float>(placements[i].y),
                          static_cast<float>(images[i].pixels.Width()), static_cast<float>(images[i].pixels.Height())};
        sprite->border = images[i].border;
        sprite->pixelsPerUnit = images[i].pixelsPerUnit;
        // This pass runs in the caller's order, so the duplicate that wins is the first one passed
        // in, not the first one packed.
        if (!atlas.sprites_.emplace(images[i].name, std::move(sprite)).second) {
            Log().warn("SpriteAtlas '{}': duplicate sprite name '{}', keeping the first", atlas.texture_->Name(),
                       images[i].name);
            continue;
        }
        atlas.names_.push_back(images[i].name);
    }
    return atlas;
}

SpritePtr SpriteAtlas::Find(std::string_view name) const {
    if (auto it = sprites_.find(std::string(name)); it != sprites_.end()) return it->second;
    Log().warn("SpriteAtlas '{}': no sprite named '{}'", texture_ ? texture_->Name() : std::string("(empty)"), name);
    return nullptr;
}

bool SpriteAtlas::Contains(std::string_view name) const { return sprites_.contains(std::string(name)); }

}  // namespace stuntway
