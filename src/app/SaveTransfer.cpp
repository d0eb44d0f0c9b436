#include "app/SaveTransfer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include <nlohmann/json.hpp>

#include "core/DataSaveTemplate.h"
#include "core/ProgressRecordJson.h"
#include "platform/engine/KeptAside.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/LocalFiles.h"

namespace stuntway::app {

namespace {
namespace fs = std::filesystem;
using Values = std::map<std::string, StoredSettings::Value, std::less<>>;

constexpr int kSaveVersion = 1;
constexpr const char* kKindMember = "stuntwaySave";
constexpr const char* kProgressKey = "SAVED_DATA_PREF";
// The settings and the few bytes of the wrapper around them.
constexpr std::size_t kMaxSaveBytes = StoredSettings::kMaxFileBytes + 4096;

TransferResult Failed(int exitCode, std::string message) {
    return {.exitCode = exitCode, .message = "stuntway: " + std::move(message)};
}

// Empty when the values are whole: a progress record, when there is one, must read entirely.
std::string ProgressProblem(const Values& values) {
    auto it = values.find(kProgressKey);
    // No progress record is fine: a game that was never played has a save without one.
    if (it == values.end()) return {};
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text) return std::string("the progress record ") + kProgressKey + " is not text";
    game::DataSaveTemplate record;
    const JsonRecordRead read = game::ReadProgressRecord(*text, record);
    return read.Clean() ? std::string() : std::string("the progress record ") + kProgressKey + ": " + read.Describe();
}

// The current settings of the data folder: nothing stored yet reads as no values.
std::optional<Values> CurrentValues(const fs::path& settingsFile, RegularFileRead& read, std::string& why) {
    // The raw read is handed back to the caller, so the text is still at hand when it does not
    // parse as settings. ImportSave relies on this.
    read = ReadRegularFile(settingsFile, StoredSettings::kMaxFileBytes);
    if (read.status == RegularFileRead::Status::kMissing) return Values{};
    if (!read.Read()) {
        why = read.error;
        return std::nullopt;
    }
    auto values = StoredSettings::Parse(read.text);
    if (!values) why = "not a settings file";
    return values;
}

// Whether `path` lies in `folder` or below it; both are resolved first, links included.
bool InsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
    if (error) return false;
    const fs::path resolvedPath = fs::weakly_canonical(path, error);
    if (error) return false;
    return std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedPath.begin(), resolvedPath.end())
               .first == resolvedFolder.end();
}

// Empty when a save may be written at `saveFile`. A file inside the data folder could be the
// live settings themselves (written over, the next start would find no settings file and play
// from defaults) or a copy the game keeps; anything at the path but a regular file (a link, a
// device, a pipe) would be replaced by one.
std::string ExportTargetProblem(const fs::path& dataFolder, const fs::path& saveFile) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(saveFile, error);
    if (!error && status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
        return "is not a regular file; a save is written only as a new file or over a regular one";
    }
    if (InsideFolder(saveFile.has_parent_path() ? saveFile.parent_path() : fs::path("."), dataFolder)) {
        return "is inside the data folder " + dataFolder.string() + "; choose a file elsewhere";
    }
    return {};
}

// The save file's values, checked whole; nothing, with the reason, otherwise.
std::optional<Values> SaveValues(const std::string& text, std::string& why) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, text that is not JSON comes back as a discarded value. The member test
    // must stay ahead of the lookup below, since indexing a const object with an absent key is
    // undefined.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(kKindMember)) {
        why = "it is not a Stuntway save";
        return std::nullopt;
    }
    const nlohmann::json& version = doc[kKindMember];
    // The type is tested first because get would throw on a text or an object. A version of "1" in
    // quotes is therefore refused, as is 2.
    if (!version.is_number_integer() || version.get<std::int64_t>() != kSaveVersion) {
        why = "it is a save of version " + version.dump() + "; this game reads version " +
              std::to_string(kSaveVersion);
        return std::nullopt;
    }
    // The settings member is turned back into text so that it goes through the same parser as a
    // settings file on disk.
    auto settings = doc.find("settings");
    std::optional<Values> values =
        settings != doc.end() && settings->is_object() ? StoredSettings::Parse(settings->dump()) : std::nullopt;
    if (!values) {
        why = "it is damaged: its settings do not read";
        return std::nullopt;
    }
    if (std::string problem = ProgressProblem(*values); !problem.empty()) {
        why = "it is damaged: " + problem;
        return std::nullopt;
    }
    return values;
}
}  // namespace

TransferResult ExportSave(const fs::path& settingsFile, const fs::path& saveFile) {
    if (std::string problem = ExportTargetProblem(settingsFile.parent_path(), saveFile); !problem.empty()) {
        return Failed(2, "cannot export to '" + saveFile.string() + "': it " + problem);
    }
    RegularFileRead read;
    std::string why;
    const std::optional<Values> values = CurrentValues(settingsFile, read, why);
    if (!values) return Failed(1, "cannot export: '" + settingsFile.string() + "' is unreadable (" + why + ")");
    // What the import would refuse is not written: a save that cannot be brought back is no save.
    if (std::string problem = ProgressProblem(*values); !problem.empty()) {
        return Failed(1, "cannot export: " + problem + "; start the game once to keep it aside");
    }
    nlohmann::ordered_json save;
    save[kKindMember] = kSaveVersion;
    save["settings"] = nlohmann::ordered_json::parse(StoredSettings::Serialise(*values));
    const std::string text = save.dump(1) + "\n";
    LocalFiles files;
    if (!files.WriteAtomically(saveFile, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
        return Failed(1, "cannot write '" + saveFile.string() + "'");
    }
    return {.exitCode = 0, .message = "stuntway: exported the save to '" + saveFile.string() + "'"};
}

TransferResult ImportSave(const fs::path& settingsFile, const fs::path& saveFile) {
    const RegularFileRead file = ReadRegularFile(saveFile, kMaxSaveBytes);
    if (!file.Read()) return Failed(2, "cannot import '" + saveFile.string() + "': " + file.error);
    std::string why;
    std::optional<Values> values = SaveValues(file.text, why);
    // Up to here only the save has been read, so a bad one leaves the data folder untouched.
    if (!values) return Failed(2, "cannot import '" + saveFile.string() + "': " + why + "; nothing changed");

    RegularFileRead current;
    // Only a file that exists but cannot be read stops the import. A missing one yields empty
    // values and goes on, and one that reads but does not parse also goes on, because its text can
    // still be kept aside and a good save may replace it.
    if (!CurrentValues(settingsFile, current, why) && !current.Read()) {
        return Failed(1, "cannot read '" + settingsFile.string() + "' (" + why + "); nothing imported");
    }
    std::string keptNote = "there were no settings to replace";
    if (current.Read()) {
        // The copy must exist before the write below; if it cannot be made, the import stops while
        // the old settings are still in place.
        const KeptAside kept = WriteAside(settingsFile, current.text, "replaced");
        if (!kept.Kept()) {
            return Failed(1, "the current settings " + kept.Describe() + "; nothing imported");
        }
        keptNote = "the replaced settings are " + kept.Describe();
    }
    if (std::string error = StoredSettings::WriteFile(settingsFile, *values); !error.empty()) {
        return Failed(1, "cannot write '" + settingsFile.string() + "': " + error);
    }
    return {.exitCode = 0,
            .message = "stuntway: imported '" + saveFile.string() + "'; " + keptNote};
}

}  // namespace stuntway::app
