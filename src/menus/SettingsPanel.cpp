/*
 * Keeps the widgets of the settings page in step with the stored choices. Activation reads the
 * stored values into the widgets, and the handlers write a player's change straight back. The
 * audio manager and the widgets may be missing, and their part is then skipped; the database is
 * used without a check and must be set before the page is activated.
 */
#include "menus/SettingsPanel.h"

#include <cctype>
#include <string>

#include "core/GameplayAssists.h"
#include "core/QualityChoice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/AudioManager.h"

namespace stuntway::game {

// The audio manager is looked up only here, so it has to exist before this page is created.
void SettingsPanel::OnCreate() {
    _audioManager = AudioManager::Instance;
    if (!_audioManager) Log().warn("SettingsPanel: no audio manager; the volume sliders do nothing");
    ShowStoredVolumes();
}

void SettingsPanel::OnActivate() {
    ShowStoredVolumes();
    ControllerDisplayButtonActivate(database->currentController);
    ShowStoredAids();
    ShowStoredQuality();
}

void SettingsPanel::ShowStoredQuality() {
    if (!qualityText) return;
    // A copy of the name, because the loop below changes its letters in place.
    std::string name = QualityChoiceName(StoredQualityChoice(Engine::Current().Settings()));
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    qualityText->text = name;
}

// Steps on from the stored choice, not from the label. Adding 1 relies on the levels being
// numbered without gaps from kLowestQuality to kHighestQuality.
void SettingsPanel::OnQualityClick() {
    StoredSettings& stored = Engine::Current().Settings();
    const QualityChoice now = StoredQualityChoice(stored);
    QualityChoice next;  // after the highest level: automatic again
    if (!now) next = kLowestQuality;
    else if (*now != kHighestQuality) next = static_cast<QualityLevel>(static_cast<int>(*now) + 1);
    stored.SetString(kQualityKey, QualityChoiceName(next));
    // Reads the choice back, so the label shows what was stored.
    ShowStoredQuality();
}

// The switches are set without notifying, so showing the state does not run the handlers that
// store it.
void SettingsPanel::ShowStoredAids() {
    if (ghostToggle) ghostToggle->SetIsOnWithoutNotify(GhostCarShown());
    if (landingMarkerToggle) landingMarkerToggle->SetIsOnWithoutNotify(LandingMarkerShown());
    if (calmCameraToggle) calmCameraToggle->SetIsOnWithoutNotify(CalmCamera());
}

void SettingsPanel::OnGhostToggle(bool on) {
    ShowGhostCar(on);
}

void SettingsPanel::OnLandingMarkerToggle(bool on) {
    ShowLandingMarker(on);
}

void SettingsPanel::OnCalmCameraToggle(bool on) {
    SetCalmCamera(on);
}

void SettingsPanel::ShowStoredVolumes() {
    if (!_audioManager) return;
    // Reading the stored values first: setting a slider fires its handler, which stores what it reads.
    const float sfx = _audioManager->SavedSfxVolume();
    const float music = _audioManager->SavedMusicVolume();
    if (sfxSlider) sfxSlider->SetValue(sfx);
    if (musicSlider) musicSlider->SetValue(music);
}

// Every marker is set on each call, so the old choice goes dark without being remembered. An empty
// slot or a button without a child is passed over.
void SettingsPanel::ControllerDisplayButtonActivate(int value) {
    for (std::size_t i = 0; i < Controllers.size(); ++i) {
        SceneObject* marker = Controllers[i] ? Controllers[i]->Child(0) : nullptr;
        if (marker) marker->SetActive(static_cast<int>(i) == value);
    }
}

void SettingsPanel::OnSfxChange() {
    if (!_audioManager || !sfxSlider) return;
    _audioManager->SetSavedSfxVolume(sfxSlider->Value());
    // The live volume comes from the stored value and not from the slider, so what is heard and
    // what is kept agree.
    _audioManager->SetSfxVolume(_audioManager->SavedSfxVolume());
}

void SettingsPanel::OnMusicChange() {
    if (!_audioManager || !musicSlider) return;
    _audioManager->SetSavedMusicVolume(musicSlider->Value());
    _audioManager->SetMusicVolume(_audioManager->SavedMusicVolume());
}

void SettingsPanel::SwitchControllsValue(int value) {
    // OnActivate marks the button from this field, so the choice shows again when the page
    // reopens.
    database->currentController = value;
    ControllerDisplayButtonActivate(value);
}

}  // namespace stuntway::game
