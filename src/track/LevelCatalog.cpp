/*
 * Maps a mode and index to a file path, turns that file into a playable level, and converts level
 * ids to and from text. Reading runs in stages (existence, text, parse, layout), each needing the
 * one before; faults gather in the result, and LoadLevel logs them. Nothing is cached here, so
 * each read goes back to the disk.
 */
#include "track/LevelCatalog.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/Log.h"
#include "track/CarCatalog.h"
#include "track/ContentText.h"
#include "track/LevelFileParser.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {

std::filesystem::path LevelFilePath(LevelId id) {
    return std::filesystem::path("levels") / std::string(ModeKey(id.mode)) /
           fmt::format("{:02}.json", id.index);
}

LevelRead ReadLevel(LevelId id, const std::filesystem::path& contentFolder) {
    const auto path = contentFolder / LevelFilePath(id);
    const std::string name = path.string();
    LevelRead read;
    std::error_code error;
    // The error_code overload does not throw; a query that fails returns false, so it is reported
    // as missing too.
    if (!std::filesystem::exists(path, error)) {
        read.missing = true;
        read.errors.push_back(name + ": missing");
        return read;
    }
    auto text = ReadContentText(path, kMaxLevelFileBytes);
    if (!text) {
        read.errors.push_back(fmt::format("{}: unreadable (not a regular file of at most {} bytes)", name,
                                          kMaxLevelFileBytes));
        return read;
    }
    auto parsed = ParseLevelFile(*text, name);
    for (const auto& fault : parsed.errors) read.errors.push_back(fault.Format());
    if (!parsed.level) return read;
    auto built = BuildTrackLayout(*parsed.level, name);
    for (const auto& fault : built.errors) read.errors.push_back(fault.Format());
    // One recorded fault is enough to withhold the level, even when the parser returned a
    // definition, so a level never comes back beside errors.
    if (!read.errors.empty()) return read;
    read.level = LoadedLevel{id, name, std::move(*parsed.level), std::move(built.layout)};
    return read;
}

std::optional<LoadedLevel> LoadLevel(LevelId id, const std::filesystem::path& contentFolder) {
    LevelRead read = ReadLevel(id, contentFolder);
    for (const auto& fault : read.errors) Log().error("[level] {}", fault);
    if (!read.level) Log().error("[level] {} is left out", LevelIdText(id));
    return std::move(read.level);
}

// Checks only that a regular file is there, without opening it, so a listed level can still fail
// to load.
std::vector<LevelId> ShippedLevels(const std::filesystem::path& contentFolder) {
    std::vector<LevelId> found;
    for (GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
        for (int index = 0; index < kLevelsPerMode; ++index) {
            const LevelId id{mode, index};
            std::error_code error;
            if (std::filesystem::is_regular_file(contentFolder / LevelFilePath(id), error))
                found.push_back(id);
        }
    }
    return found;
}

std::optional<GameSetting> ParseModeName(std::string_view text) {
    auto same = [text](std::string_view name) {
        // Sizes are compared first because std::equal with three iterators would read past a
        // shorter name; the casts keep tolower defined for negative chars.
        return text.size() == name.size() && std::equal(text.begin(), text.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
        if (same(ModeKey(mode)) || same(ModeTitle(mode)) || same(std::to_string(static_cast<int>(mode)))) return mode;
    }
    return std::nullopt;
}

std::optional<LevelId> ParseLevelId(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto mode = ParseModeName(text.substr(0, colon));
    const std::string_view indexText = text.substr(colon + 1);
    int index = -1;
    // The number must fill the whole rest of the text: "present:3" gives 3, while "present:3x"
    // stops before the x and is refused, as is an empty index.
    const auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (!mode || error != std::errc() || end != indexText.data() + indexText.size() || index < 0 ||
        index >= kLevelsPerMode) {
        return std::nullopt;
    }
    return LevelId{*mode, index};
}

std::string LevelIdForms() {
    // The last index is derived from kLevelsPerMode, 10 giving 9, so the message follows the range
    // check in ParseLevelId.
    return fmt::format("MODE:INDEX with MODE present, post or future (also {}, {}, {}, 0, 1, 2; any case) and INDEX 0 to {}",
                       ModeTitle(GameSetting::present), ModeTitle(GameSetting::PostApocalyptic),
                       ModeTitle(GameSetting::future), kLevelsPerMode - 1);
}

std::string LevelIdText(LevelId id) {
    return fmt::format("{}:{}", ModeKey(id.mode), id.index);
}

}  // namespace stuntway::game
