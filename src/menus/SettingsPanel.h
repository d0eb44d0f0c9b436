#pragma once
// The settings page: the effects and music sliders on the stored volumes, one button per
// controller type whose first child marks the chosen one, the switches of the two race aids
// (the ghost car and the landing marker) and the calm camera's, and the picture quality
// (automatic or a fixed level).
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class SceneObject;
class Slider;
class Text;
class Toggle;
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
    Ref<Toggle> ghostToggle;
    Ref<Toggle> landingMarkerToggle;
    /// Shows the stored quality choice.
    Ref<Text> qualityText;
    Ref<Toggle> calmCameraToggle;

    void OnCreate() override;
    void OnActivate() override;

    /// Marks the button at `value` and unmarks the others; no button for an index out of range.
    void ControllerDisplayButtonActivate(int value);
    void OnSfxChange();
    void OnMusicChange();
    void SwitchControllsValue(int value);
    /// The switches store their state at once; the next level plays with it.
    void OnGhostToggle(bool on);
    void OnLandingMarkerToggle(bool on);
    /// The next quality choice (automatic, low, medium, high, automatic ...), stored at once;
    /// the renderer takes it from the next frame.
    void OnQualityClick();
    void OnCalmCameraToggle(bool on);

private:
    void ShowStoredVolumes();
    void ShowStoredAids();
    void ShowStoredQuality();

    Ref<AudioManager> _audioManager;
};

}  // namespace stuntway::game
