#pragma once
// The settings page: the effects and music sliders on the stored volumes, and one button per
// controller type whose first child marks the chosen one.
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class SceneObject;
class Slider;
}  // namespace stuntway

namespace stuntway::game {

class AudioManager;

class SettingsPanel : public Component {
public:
    std::shared_ptr<DataManager> database;
    Ref<Slider> sfxSlider;
    Ref<Slider> musicSlider;
    /// One button per controller type, in controller-index order; child 0 is the marker.
    std::vector<Ref<SceneObject>> Controllers;

    void OnCreate() override;
    void OnActivate() override;

    /// Marks the button at `value` and unmarks the others; no button for an index out of range.
    void ControllerDisplayButtonActivate(int value);
    void OnSfxChange();
    void OnMusicChange();
    void SwitchControllsValue(int value);

private:
    void ShowStoredVolumes();

    Ref<AudioManager> _audioManager;
};

}  // namespace stuntway::game
