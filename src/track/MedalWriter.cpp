/*
 * Sets the medal times in a level file while leaving the rest of its text alone where it can. The
 * edit is made on the text itself, so WithMedals parses the level before and after and hands back
 * only a result whose medals read back as asked. WriteMedals puts file reading, replacement and
 * permissions around that. Each failure leaves its reason in whyNot.
 */
#include "track/MedalWriter.h"

#include <cstdint>
#include <regex>
#include <span>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/engine/RegularFile.h"
#include "platform/system/LocalFiles.h"
#include "track/LevelFileParser.h"

namespace stuntway::game {

namespace {
std::string MedalsObject(const MedalTimes& medals) {
    // This format keeps six significant digits: 83.25 stays whole, but 1234.567 becomes 1234.57,
    // and WithMedals then refuses the result because it reads back differently.
    return fmt::format(R"({{"gold": {:g}, "silver": {:g}, "bronze": {:g}}})", medals.gold, medals.silver,
                       medals.bronze);
}

std::string Rewritten(std::string_view text, const MedalTimes& medals) {
    const std::string source(text);
    // Matches up to the first closing brace, which is enough because the medals object holds no
    // nested one.
    const std::regex existing(R"re("medals"\s*:\s*\{[^}]*\})re");
    if (std::regex_search(source, existing)) {
        return std::regex_replace(source, existing, "\"medals\": " + MedalsObject(medals),
                                  std::regex_constants::format_first_only);
    }
    // Captures the indent of the "segments" line, so the new line before it lines up. The match
    // starts at the newline, which stays with "segments".
    const std::regex segments(R"re(\n([ \t]*)"segments")re");
    std::smatch match;
    if (std::regex_search(source, match, segments)) {
        const std::string indent = match[1].str();
        return source.substr(0, static_cast<std::size_t>(match.position(0))) + "\n" + indent +
               "\"medals\": " + MedalsObject(medals) + "," + source.substr(static_cast<std::size_t>(match.position(0)));
    }
    // The text read as a level, so it is one JSON object.
    auto root = nlohmann::ordered_json::parse(source);
    root["medals"] = {{"gold", medals.gold}, {"silver", medals.silver}, {"bronze", medals.bronze}};
    return root.dump(2) + "\n";
}

// Exact comparison is intended: the text must give back the very times asked for.
bool SameTimes(const MedalTimes& a, const MedalTimes& b) {
    return a.gold == b.gold && a.silver == b.silver && a.bronze == b.bronze;
}
}  // namespace

std::optional<std::string> WithMedals(std::string_view text, const MedalTimes& medals, std::string& whyNot) {
    // Checked first, so that a fault already in the file is reported as such and not blamed on the
    // edit.
    if (const LevelParseResult before = ParseLevelFile(text, "level"); !before.level) {
        whyNot = before.errors.empty() ? "the level does not read" : before.errors.front().Format();
        return std::nullopt;
    }
    std::string changed = Rewritten(text, medals);
    const LevelParseResult after = ParseLevelFile(changed, "level");
    if (!after.level || !after.level->medals || !SameTimes(*after.level->medals, medals)) {
        whyNot = after.errors.empty() ? "the medals did not read back" : after.errors.front().Format();
        return std::nullopt;
    }
    return changed;
}

bool WriteMedals(const std::filesystem::path& file, const MedalTimes& medals, std::string& whyNot) {
    const RegularFileRead read = ReadRegularFile(file, kMaxLevelFileBytes);
    if (!read.Read()) {
        whyNot = read.error;
        return false;
    }
    const std::optional<std::string> text = WithMedals(read.text, medals, whyNot);
    if (!text) return false;
    // The new text replaces the file through a private temporary file: the file's own
    // permissions are put back, or a shipped level would end up readable by its owner alone.
    std::error_code error;
    // Read before the write, since afterwards the path names the new file.
    const std::filesystem::perms permissions = std::filesystem::status(file, error).permissions();
    if (error) {
        whyNot = "its permissions cannot be read: " + error.message();
        return false;
    }
    LocalFiles files;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    if (!files.WriteAtomically(file, std::span(bytes, text->size()))) {
        whyNot = "it could not be written";
        return false;
    }
    std::filesystem::permissions(file, permissions, error);
    // False here does not mean the file is unchanged: the new medals are already in it.
    if (error) {
        whyNot = "it was written, but its permissions could not be put back: " + error.message();
        return false;
    }
    return true;
}

}  // namespace stuntway::game
