#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// owner goes: the data folder of a demo run, which must not touch the player's own save.
#include <filesystem>

namespace stuntway::app {

class ThrowawayFolder {
public:
    /// Empty `Path()` when no folder could be made.
    ThrowawayFolder();
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace stuntway::app
