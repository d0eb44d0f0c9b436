#pragma once
// The save store: copies the seven persistent fields of the progress asset into one JSON text
// under the stored-settings key "SAVED_DATA_PREF" and back. Lives on a persistent object made
// from the prefab "SaveManager" on first use.
#include <memory>
#include <string>
#include <string_view>

#include "core/DataManager.h"
#include "core/DataSaveTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway::game {

class SaveManager : public Component {
public:
    static constexpr std::string_view kPrefabName = "SaveManager";

    /// The progress asset it saves and loads.
    std::shared_ptr<DataManager> database;

    /// The live save store, found in the loaded scenes or made from the prefab. nullptr only
    /// when the prefab is not registered, a set-up fault that is logged.
    static SaveManager* Instance();

    /// Writes the persistent fields of `database` as the stored JSON text.
    void SaveProgress();
    /// Reads the stored text, when there is one, into `database`. A text that is damaged is
    /// kept aside in the data folder and reported once: one that does not parse changes
    /// nothing, and a member of the wrong type reads as missing while the others are read.
    /// Values out of range are brought into range, each with a warning.
    void LoadProgress();

    void OnCreate() override;
    /// Tells the player, once per run, when the stored settings could not be written.
    void OnFrame() override;

private:
    void CopyIntoDatabase();

    bool _failureShown = false;
    DataSaveTemplate _dataContainer;
    const std::string _saveDataString = "SAVED_DATA_PREF";
    static inline Ref<SaveManager> _instance;
};

}  // namespace stuntway::game
