#pragma once
// The shipped values of the progress asset, kept as a JSON object whose members are named as
// the asset's fields (data/progress.json). Members the file leaves out keep the values of a
// newly made asset.
#include <filesystem>
#include <string_view>

#include "core/DataManager.h"

namespace stuntway::game {

/// Overwrites the fields of `asset` that `text` names. All or nothing: false and a log line
/// when the text is malformed or a member has the wrong type.
[[nodiscard]] bool ReadProgressAsset(std::string_view text, DataManager& asset);

/// The asset as shipped in `file`; a newly made asset, with an error line, when the file is
/// missing or unreadable.
DataManager LoadProgressAsset(const std::filesystem::path& file);

}  // namespace stuntway::game
