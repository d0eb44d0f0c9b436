#pragma once
// The promotion button of a menu: shows one picture of the unpacked bundle (in turn or at
// random) and opens the store page of the game it promotes. The button stays hidden until a
// picture has decoded; decoding runs off the main thread.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"

namespace stuntway::game {

class BeaconPlugin : public Component {
public:
    static constexpr std::string_view kSequenceKey = "adImageLoadSequence";

    /// Replaced on creation by the parent of `adImage`.
    Ref<SceneObject> adButton;
    Ref<RawImage> adImage;
    /// The store's page of a game, up to its package identifier ("https://store/details?id=").
    std::string appDetailsAddress;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void InitializeImages();
    void OpenURL();
    /// Names (with extension) of the pictures found on the last activation.
    const std::vector<std::string>& FileNames() const { return fileNames; }
    bool Shown() const;

private:
    void GetFileNames();
    void LoadImage();
    /// Reads and decodes `path` on the worker; `done` gets the texture, or nothing.
    void LoadTexture(std::string path, std::function<void(std::shared_ptr<Texture>)> done);
    Routine ShowButton();
    void ShowAdButton();
    void HideAdButton();

    std::vector<std::string> fileNames;
    int random = 0;
    bool filesLoadedAndReady = false;
    std::uint64_t loads_ = 0;  // a decode finished for an earlier load is dropped
    std::minstd_rand draw_;
    Subscription installed_;
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace stuntway::game
