/*
 * Checks a track in stages, each reached only when the one before found no errors: parsing,
 * building the layout, then the AI route if the level defines one. A LevelDefinition is first
 * written out as text and takes the same path, so an edited track meets the same rules as a file.
 * The level is handed back only when no error was collected.
 */
#include "track/TrackCheck.h"

#include "track/AiRouteCheck.h"
#include "track/LevelFileParser.h"
#include "track/LevelFileWriter.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {

std::vector<std::string> TrackCheck::MessagesFor(int index) const {
    std::vector<std::string> messages;
    for (const LevelFileError& error : errors) {
        if (error.segment == index) messages.push_back(error.message);
    }
    return messages;
}

TrackCheck CheckTrackText(std::string_view text, std::string_view name) {
    const std::string file = name.empty() ? std::string("level") : "tracks/" + std::string(name) + ".json";
    TrackCheck check;
    LevelParseResult parsed = ParseLevelFile(text, file);
    if (!parsed.level) {
        check.errors = std::move(parsed.errors);
        return check;
    }
    TrackBuildResult built = BuildTrackLayout(*parsed.level, file);
    if (!built.errors.empty()) {
        check.errors = std::move(built.errors);
        return check;
    }
    // The era must be read here, before the next line moves the definition out.
    const LevelId id{parsed.level->era.value_or(GameSetting::present), 0};
    LoadedLevel level{id, file, std::move(*parsed.level), std::move(built.layout), std::string(name)};
    if (level.definition.ai) check.errors = CheckAiRoute(level);
    if (check.errors.empty()) check.level = std::move(level);
    return check;
}

TrackCheck CheckTrack(const LevelDefinition& level, std::string_view name) {
    return CheckTrackText(WriteLevelFile(level), name);
}

}  // namespace stuntway::game
