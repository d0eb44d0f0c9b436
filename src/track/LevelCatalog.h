#pragma once
// The shipped level files, data/levels/MODE/NN.json: finding, reading and laying them out.
// A bad file is reported (file, segment, reason) and left out; the game goes on without it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "track/LevelDefinition.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

inline constexpr int kLevelsPerMode = 10;

struct LevelId {
    GameSetting mode = GameSetting::present;
    int index = 0;
    friend bool operator==(LevelId, LevelId) = default;
};

struct LoadedLevel {
    LevelId id;
    std::string file;
    LevelDefinition definition;
    TrackLayout layout;
    /// The player's own track (its file name) standing in for level `id`; empty for a shipped level.
    std::string playerTrack;
};

/// "levels/present/03.json", relative to the content folder.
std::filesystem::path LevelFilePath(LevelId id);

/// One level read and laid out, or what stands in the way.
struct LevelRead {
    std::optional<LoadedLevel> level;
    /// Each fault as "<file>: <reason>"; empty when the level was read.
    std::vector<std::string> errors;
    /// The file does not exist (a level not made yet, unlike a broken one).
    bool missing = false;

    /// A file that exists but cannot be played.
    bool Broken() const { return !level && !missing; }
};

/// Reads and lays out one level; logs nothing.
LevelRead ReadLevel(LevelId id, const std::filesystem::path& contentFolder);

/// Reads and lays out one level; nothing (and `[level]` error lines) when the file is missing,
/// malformed or cannot be driven.
std::optional<LoadedLevel> LoadLevel(LevelId id, const std::filesystem::path& contentFolder);

/// The levels whose files exist, mode by mode and index by index.
std::vector<LevelId> ShippedLevels(const std::filesystem::path& contentFolder);

/// A mode by its key ("post"), its number ("1") or its title on screen ("Retro"), in any case.
std::optional<GameSetting> ParseModeName(std::string_view text);
/// "present:3", "Retro:0", "FUTURISTIC:9", "2:9": MODE as ParseModeName reads it and an index
/// 0..9; nothing for anything else.
std::optional<LevelId> ParseLevelId(std::string_view text);
/// What ParseLevelId accepts, for messages: "MODE:INDEX with MODE present, post or future
/// (also Present, Retro, Futuristic, 0, 1, 2; any case) and INDEX 0 to 9".
std::string LevelIdForms();
/// "present:3".
std::string LevelIdText(LevelId id);

}  // namespace stuntway::game
