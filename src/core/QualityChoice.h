#pragma once
// The player's quality choice: a fixed level, or automatic (the game measures its frames and
// picks). Stored as its name under kQualityKey; --quality sets it for one run.
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/RenderQuality.h"

namespace stuntway {
class StoredSettings;
}

namespace stuntway::game {

/// Stored string: "auto" (the default when absent), "low", "medium" or "high".
inline constexpr const char* kQualityKey = "Quality";
/// Stored string: the level the automatic choice last settled on, where the next run starts.
inline constexpr const char* kQualityAutoLevelKey = "QualityAutoLevel";

/// nullopt: automatic.
using QualityChoice = std::optional<QualityLevel>;

/// "auto" or a level's name; nullopt (not a choice) for anything else.
std::optional<QualityChoice> ParseQualityChoice(std::string_view text);
std::string QualityChoiceName(QualityChoice choice);
/// The stored choice; automatic when absent or unreadable.
QualityChoice StoredQualityChoice(const StoredSettings& settings);

}  // namespace stuntway::game
