/*
 * Builds the JSON text of a level by hand, so that the member order and line breaks stay fixed.
 * Small helpers each return one finished JSON value, and WriteLevelFile joins them into the file.
 * SegmentMembersOf decides which members a segment kind gets, so no member is written that its
 * kind does not take.
 */
#include "track/LevelFileWriter.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "track/LevelFileParser.h"

namespace stuntway::game {
namespace {

// Shortest text that reads back as the same float.
std::string Number(float value) {
    // The value must stay a float here: 0.1f gives 0.1, while the same value widened to double
    // would give 0.10000000149011612.
    return fmt::format("{}", value);
}

std::string Quoted(std::string_view text) {
    // The JSON library adds the quotes and escapes what needs it; it throws on text that is not
    // valid UTF-8.
    return nlohmann::json(std::string(text)).dump();
}

std::string Place(const TrackPlace& place) {
    return fmt::format(R"({{"along": {}, "side": {}}})", Number(place.along), Number(place.side));
}

std::string Look(const LevelLook& look) {
    std::string members;
    // Puts a comma before each member but the first, whichever members are present; a look with
    // none set becomes {}.
    const auto add = [&members](std::string_view name, const std::string& value) {
        members += fmt::format("{}\"{}\": {}", members.empty() ? "" : ", ", name, value);
    };
    if (look.time) add("time", Quoted(TimeOfDayName(*look.time)));
    if (look.palette) add("palette", Quoted(PaletteName(*look.palette)));
    if (look.dressing) add("dressing", Quoted(DressingName(*look.dressing)));
    if (look.density) add("density", Number(*look.density));
    return "{" + members + "}";
}

std::string Segment(const SegmentSpec& segment) {
    const SegmentMembers members = SegmentMembersOf(segment.kind);
    std::string text = "{\"kind\": " + Quoted(SegmentKindName(segment.kind));
    // Only the sign of the turn is kept: below zero is left, zero and above is right.
    if (members.turn) text += segment.turn < 0 ? R"(, "turn": "left")" : R"(, "turn": "right")";
    for (const SegmentNumber& number : members.numbers)
        text += fmt::format(", \"{}\": {}", number.name, Number(segment.*number.member));
    if (members.ride) text += ", \"ride\": " + Quoted(CoasterRideName(segment.ride));
    return text + "}";
}

}  // namespace

std::string WriteLevelFile(const LevelDefinition& level) {
    std::string text = "{\n";
    // Each line ends in a comma, which is valid JSON only because "segments" always follows as the
    // last member.
    const auto line = [&text](std::string_view name, const std::string& value) {
        text += fmt::format("  \"{}\": {},\n", name, value);
    };
    line("name", Quoted(level.name));
    if (level.era) line("era", Quoted(EraName(*level.era)));
    line("time", Number(level.time));
    line("reward", std::to_string(level.reward));
    line("seed", std::to_string(level.seed));
    line("width", Number(level.width));
    line("origin", fmt::format("[{}, {}, {}]", Number(level.origin.x), Number(level.origin.y), Number(level.origin.z)));
    line("heading", Number(level.heading));
    line("look", Look(level.look));
    line("ai", level.ai ? fmt::format(R"({{"start": {}, "destination": {}}})", Place(level.ai->start),
                                      Place(level.ai->destination))
                        : std::string("null"));
    // Left out when unset, unlike "ai", which is written as null.
    if (level.medals) {
        line("medals", fmt::format(R"({{"gold": {}, "silver": {}, "bronze": {}}})", Number(level.medals->gold),
                                   Number(level.medals->silver), Number(level.medals->bronze)));
    }
    text += "  \"segments\": [\n";
    // The last segment takes no comma, and an empty list leaves a valid empty array.
    for (std::size_t i = 0; i < level.segments.size(); ++i)
        text += "    " + Segment(level.segments[i]) + (i + 1 < level.segments.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    return text;
}

}  // namespace stuntway::game
