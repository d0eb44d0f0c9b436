/*
 * Turns JSON text into a checked level definition or a list of errors, driven by one table of
 * segment kinds. The text passes a size limit and the JSON parser, then the top-level members are
 * read, then each segment is read against its table row, and last come the rules between segments,
 * if nothing has failed by then. The steps report to one shared error list and mostly carry on, so
 * a single run can report several problems. The level is handed out only when that list stays
 * empty. The same table answers the lookups of segment names and members.
 */
#include "track/LevelFileParser.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "track/LevelLookReader.h"

namespace stuntway::game {
namespace {

using nlohmann::json;

// One number a segment kind takes: its range and, when it may be left out, its default.
struct NumberRule {
    const char* name;
    // Pointer to the SegmentSpec field that receives the value, which lets one reader serve the
    // numbers of all the kinds.
    float SegmentSpec::*member;
    float min;
    float max;
    std::optional<float> fallback;
};

// One row of the segment table. A member that is neither a number listed here nor switched on by a
// flag is refused for the kind, so a new member must be entered here before a file can use it.
struct KindRule {
    SegmentKind kind;
    const char* name;
    std::vector<NumberRule> numbers;
    bool takesTurn = false;
    bool takesRide = false;
};

struct RideName {
    const char* name;
    CoasterRide ride;
};
constexpr std::array kRides = {RideName{"loop", CoasterRide::Loop}, RideName{"corkscrew", CoasterRide::Corkscrew},
                               RideName{"wall", CoasterRide::WallRide}};

// The table is built on the first call and never changes afterwards, so pointers and names taken
// from it stay valid. An empty fallback ({}) makes a number required: a jump without "length" is
// an error, while one without "rise" gets 8. The shared lists must be defined before the table,
// which copies them.
const std::vector<KindRule>& KindRules() {
    using S = SegmentSpec;
    // A closing jump takes what a jump takes, and the two breakable floors read alike.
    static const std::vector<NumberRule> jump = {{"length", &S::length, 5, 80, {}},
                                                 {"rise", &S::rise, 1, 30, 8.0f},
                                                 {"drop", &S::drop, -10, 20, 0.0f},
                                                 {"transitionSpeed", &S::transitionSpeed, 0.05f, 2, 0.5f}};
    static const std::vector<NumberRule> breakableFloor = {{"length", &S::length, 3, 20, {}},
                                                           {"drop", &S::drop, 0.5f, 10, 2.5f}};
    static const std::vector<KindRule> rules = {
        {SegmentKind::Straight, "straight", {{"length", &S::length, 2, 400, {}}}},
        {SegmentKind::Curve,
         "curve",
         {{"angle", &S::angle, 5, 720, {}},
          {"radius", &S::radius, 6, 400, {}},
          {"bank", &S::bank, 0, 20, 0.0f},
          {"rise", &S::rise, -40, 40, 0.0f}},
         true},
        {SegmentKind::Slope, "slope", {{"length", &S::length, 10, 300, {}}, {"rise", &S::rise, -40, 40, {}}}},
        {SegmentKind::Ramp, "ramp", {{"length", &S::length, 4, 40, {}}, {"rise", &S::rise, 0.5f, 6, {}}}},
        {SegmentKind::Gap, "gap", {{"length", &S::length, 2, 40, {}}, {"drop", &S::drop, -2, 20, 0.0f}}},
        {SegmentKind::Jump, "jump", jump},
        {SegmentKind::ClosingJump, "closingJump", jump},
        {SegmentKind::Coaster,
         "coaster",
         {{"length", &S::length, 20, 200, {}},
          {"rise", &S::rise, 2, 40, 10.0f},
          {"duration", &S::duration, 2, 30, 6.0f}},
         false,
         true},
        {SegmentKind::Glass, "glass", breakableFloor},
        {SegmentKind::Plastic, "plastic", breakableFloor},
        {SegmentKind::Brake,
         "brake",
         {{"length", &S::length, 5, 100, {}}, {"speed", &S::speed, 20, 150, 70.0f}}},
        {SegmentKind::CheckPoint, "checkpoint", {}},
        {SegmentKind::Pickup, "pickup", {{"offset", &S::offset, -1, 1, 0.0f}}},
        {SegmentKind::Finish, "finish", {{"length", &S::length, 10, 200, 40.0f}}},
    };
    return rules;
}

// Returns a pointer into the static table, or null for a name it doesn't hold. The match is exact,
// including case, so "closingjump" is not found.
const KindRule* FindKind(std::string_view name) {
    for (const auto& rule : KindRules()) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

// Builds the list from the table, so the "unknown kind" message keeps up with new rows by itself.
std::string KnownKinds() {
    std::string list;
    for (const auto& rule : KindRules()) {
        if (!list.empty()) list += ", ";
        list += rule.name;
    }
    return list;
}

// A finite number, or nothing for any other JSON value (booleans are not numbers here).
std::optional<double> NumberOf(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // The range checks ask whether a number is below the minimum or above the maximum, and a NaN
    // answers no to both, so it has to be stopped here.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// Shortens the value for an error message: 37 characters plus the three dots keep long text at 40,
// so a large object placed where a number belongs can't flood the message.
std::string Describe(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Holds the state of one parse. Run moves the errors and the level out at its end, so a Parser
// serves a single text.
class Parser {
public:
    // Only a view of the name is kept, so the caller's string must outlive the parser; each error
    // takes its own copy.
    explicit Parser(std::string_view fileName) : file_(fileName) {}

    LevelParseResult Run(std::string_view text) {
        LevelParseResult result;
        // The size is checked before parsing, so an oversized text costs no parsing time or
        // memory.
        if (text.size() > kMaxLevelFileBytes) {
            Fail(-1, "",
                 fmt::format("file is {} bytes, more than the {} a level may have", text.size(),
                             kMaxLevelFileBytes));
        } else if (auto root = ParseText(text)) {
            ReadLevel(*root);
        }
        result.errors = std::move(errors_);
        // A level with errors may be half filled in, with members left at defaults or at a
        // minimum, so it is dropped rather than returned.
        if (result.errors.empty()) result.level = std::move(level_);
        return result;
    }

private:
    // Turns the JSON library's exceptions into an ordinary error, so malformed text reaches the
    // caller through the same list as a bad member. The root must be an object, because the
    // readers look members up by name.
    std::optional<json> ParseText(std::string_view text) {
        try {
            json root = json::parse(text.begin(), text.end());
            if (!root.is_object()) {
                Fail(-1, "", "the file must hold one JSON object");
                return std::nullopt;
            }
            return root;
        } catch (const json::exception& e) {
            Fail(-1, "", fmt::format("not valid JSON: {}", e.what()));
            return std::nullopt;
        }
    }

    // The order matters in two places: "time" must be read before the medals, which are checked
    // against it, and "width" before the segments, whose curve radii are compared with it. A new
    // top-level member also needs an entry in kKnown, or files using it are refused.
    void ReadLevel(const json& root) {
        static constexpr std::array kKnown = {"name", "time", "reward", "seed", "width",    "origin",
                                              "heading", "ai", "medals", "look", "era", "segments"};
        for (const auto& [key, value] : root.items()) {
            if (std::find(kKnown.begin(), kKnown.end(), key) == kKnown.end()) {
                Fail(-1, "", fmt::format("unknown member \"{}\"", key));
            }
        }
        if (auto it = root.find("name"); it != root.end()) {
            if (it->is_string()) {
                level_.name = it->get<std::string>();
            } else {
                Fail(-1, "", "\"name\" must be a string");
            }
        }
        level_.time = static_cast<float>(LevelNumber(root, "time", 10, 600, std::nullopt));
        level_.reward = static_cast<int>(LevelInteger(root, "reward", 0, 1000000, std::nullopt));
        // The upper bound is the largest 32-bit unsigned value, which a double holds exactly, so
        // the cast can't overflow.
        level_.seed = static_cast<std::uint32_t>(LevelInteger(root, "seed", 0, 4294967295.0, 0));
        level_.width = static_cast<float>(LevelNumber(root, "width", 6, 30, 10));
        level_.heading = static_cast<float>(LevelNumber(root, "heading", -360, 360, 0));
        ReadOrigin(root);
        ReadEra(root);
        ReadAi(root);
        ReadMedals(root);
        // The look is read elsewhere; the callback files its messages here as errors of the whole
        // level, so a bad look also withholds the level.
        if (auto it = root.find("look"); it != root.end())
            level_.look = ReadLevelLook(*it, [this](std::string message) { Fail(-1, "", std::move(message)); });
        ReadSegments(root);
    }

    // "era": the mode a player's own track is played in; a shipped level's folder names its mode.
    void ReadEra(const json& root) {
        auto it = root.find("era");
        if (it == root.end()) return;
        // A value that isn't a string becomes empty text, which matches no mode name and so ends
        // in the error below.
        const std::string era = it->is_string() ? it->get<std::string>() : "";
        for (GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
            if (era == EraName(mode)) {
                level_.era = mode;
                return;
            }
        }
        Fail(-1, "", fmt::format("\"era\" must be \"present\", \"post\" or \"future\", found {}", Describe(*it)));
    }

    // "ai": null for a level without an AI car, else its start and destination on the track.
    void ReadAi(const json& root) {
        auto it = root.find("ai");
        if (it == root.end() || it->is_null()) return;
        if (!it->is_object()) {
            Fail(-1, "", fmt::format("\"ai\" must be an object or null, found {}", Describe(*it)));
            return;
        }
        for (const auto& [key, value] : it->items()) {
            if (key != "start" && key != "destination") Fail(-1, "", fmt::format("unknown member \"ai\".\"{}\"", key));
        }
        AiRouteSpec route;
        // Both places are read before either result is tested, so mistakes in the start and in the
        // destination are reported together.
        const bool start = ReadTrackPlace(*it, "start", route.start);
        const bool destination = ReadTrackPlace(*it, "destination", route.destination);
        if (start && destination) level_.ai = route;
    }

    // "medals": {"gold": G, "silver": S, "bronze": B} in seconds, G <= S <= B <= the countdown.
    void ReadMedals(const json& root) {
        auto it = root.find("medals");
        if (it == root.end()) return;
        if (!it->is_object()) {
            Fail(-1, "", fmt::format("\"medals\" must be an object, found {}", Describe(*it)));
            return;
        }
        static constexpr std::array kMedals = {"gold", "silver", "bronze"};
        for (const auto& [key, value] : it->items()) {
            if (std::find(kMedals.begin(), kMedals.end(), key) == kMedals.end())
                Fail(-1, "", fmt::format("unknown member \"medals\".\"{}\"", key));
        }
        // Remembers how many errors there were, so that the check after the three reads sees only
        // failures among the medals and not earlier ones from other members.
        const std::size_t errors = errors_.size();
        const auto read = [&](const char* name) {
            auto m = it->find(name);
            auto number = m == it->end() ? std::nullopt : NumberOf(*m);
            if (!number || *number <= 0.0) {
                Fail(-1, "", fmt::format("\"medals\".\"{}\" must be a number of seconds above 0", name));
                return 0.0f;
            }
            return static_cast<float>(*number);
        };
        // A braced initializer runs its parts in order, so errors come out as gold, silver,
        // bronze.
        const MedalTimes medals{.gold = read("gold"), .silver = read("silver"), .bronze = read("bronze")};
        if (errors_.size() != errors) return;
        if (!medals.FitLimit(level_.time)) {
            Fail(-1, "",
                 fmt::format("\"medals\" must run gold <= silver <= bronze <= \"time\" {}, found {}, {}, {}",
                             level_.time, medals.gold, medals.silver, medals.bronze));
            return;
        }
        level_.medals = medals;
    }

    // Fills `place` and returns whether it read without error. On false the place may be only
    // partly filled, so the caller must not use it.
    bool ReadTrackPlace(const json& ai, const char* name, TrackPlace& place) {
        auto it = ai.find(name);
        if (it == ai.end() || !it->is_object()) {
            Fail(-1, "", fmt::format("\"ai\".\"{}\" must be an object with \"along\" and \"side\"", name));
            return false;
        }
        bool good = true;
        for (const auto& [key, value] : it->items()) {
            if (key != "along" && key != "side") {
                Fail(-1, "", fmt::format("unknown member \"ai\".\"{}\".\"{}\"", name, key));
                good = false;
            }
        }
        // Reads one coordinate, clearing `good` on failure instead of returning, so the other
        // coordinate is still checked. A missing member is an error only without a fallback:
        // "along" is required, while "side" falls back to 0.
        const auto read = [&](const char* member, double min, double max, std::optional<double> fallback,
                              float& out) {
            auto m = it->find(member);
            if (m == it->end()) {
                if (!fallback) {
                    Fail(-1, "", fmt::format("\"ai\".\"{}\".\"{}\" is missing", name, member));
                    good = false;
                }
                out = static_cast<float>(fallback.value_or(min));
                return;
            }
            auto number = NumberOf(*m);
            if (!number || *number < min || *number > max) {
                Fail(-1, "", fmt::format("\"ai\".\"{}\".\"{}\" must be a number within {}..{}, found {}", name,
                                         member, min, max, Describe(*m)));
                good = false;
                return;
            }
            out = static_cast<float>(*number);
        };
        read("along", 0.0, 100000.0, std::nullopt, place.along);
        read("side", -1.0, 1.0, 0.0, place.side);
        return good;
    }

    // Reads a top-level number within min..max, both ends allowed. A missing member without a
    // fallback, a wrong type or a value out of range is reported and yields `min`, so that the
    // caller can store something and go on to the next member.
    double LevelNumber(const json& root, const char* name, double min, double max,
                       std::optional<double> fallback) {
        auto it = root.find(name);
        if (it == root.end()) {
            if (!fallback) Fail(-1, "", fmt::format("\"{}\" is missing", name));
            return fallback.value_or(min);
        }
        auto number = NumberOf(*it);
        if (!number) {
            Fail(-1, "", fmt::format("\"{}\" must be a number, found {}", name, Describe(*it)));
            return min;
        }
        if (*number < min || *number > max) {
            Fail(-1, "", fmt::format("\"{}\" is {}, outside {}..{}", name, *number, min, max));
            return min;
        }
        return *number;
    }

    // Adds a whole-number test ahead of LevelNumber, which then deals with the range and with a
    // missing member. The test looks at how the number is written, so 5 passes and 5.0 is refused.
    double LevelInteger(const json& root, const char* name, double min, double max,
                        std::optional<double> fallback) {
        auto it = root.find(name);
        if (it != root.end() && !it->is_number_integer()) {
            Fail(-1, "", fmt::format("\"{}\" must be a whole number, found {}", name, Describe(*it)));
            return min;
        }
        return LevelNumber(root, name, min, max, fallback);
    }

    void ReadOrigin(const json& root) {
        auto it = root.find("origin");
        // Without an "origin" the definition keeps its default position.
        if (it == root.end()) return;
        if (!it->is_array() || it->size() != 3) {
            Fail(-1, "", "\"origin\" must be an array of three numbers");
            return;
        }
        for (int axis = 0; axis < 3; ++axis) {
            auto number = NumberOf((*it)[axis]);
            if (!number || std::abs(*number) > 10000.0) {
                Fail(-1, "", fmt::format("\"origin\"[{}] must be a number within -10000..10000", axis));
                // Stops at the first bad axis. Axes before it are already stored, but the error
                // keeps the level from being returned.
                return;
            }
            level_.origin[axis] = static_cast<float>(*number);
        }
    }

    void ReadSegments(const json& root) {
        auto it = root.find("segments");
        if (it == root.end()) {
            Fail(-1, "", "\"segments\" is missing");
            return;
        }
        if (!it->is_array() || it->empty()) {
            Fail(-1, "", "\"segments\" must be a non-empty array");
            return;
        }
        // Checked before the loop, so an overlong list gives one error instead of possibly
        // hundreds.
        if (it->size() > kMaxSegments) {
            Fail(-1, "",
                 fmt::format("{} segments, more than the {} a level may have", it->size(), kMaxSegments));
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) ReadSegment(static_cast<int>(i), (*it)[i]);
        // The chain rules need a clean read: a segment of unknown kind is never stored, so later
        // ones would shift down and the chain errors would name the wrong index. Any earlier
        // error, even a top-level one, skips them.
        if (errors_.empty()) CheckChain();
    }

    // Finds the table row for the segment's kind, refuses members the row doesn't list, then reads
    // those it does. Without a usable kind there is no row to check against, so the segment is
    // given up after one error.
    void ReadSegment(int index, const json& value) {
        if (!value.is_object()) {
            Fail(index, "", fmt::format("must be an object, found {}", Describe(value)));
            return;
        }
        auto kindIt = value.find("kind");
        if (kindIt == value.end() || !kindIt->is_string()) {
            Fail(index, "", "\"kind\" is missing or not a string");
            return;
        }
        const std::string kindName = kindIt->get<std::string>();
        const KindRule* rule = FindKind(kindName);
        if (!rule) {
            Fail(index, "", fmt::format("unknown kind \"{}\"; known kinds: {}", kindName, KnownKinds()));
            return;
        }
        SegmentSpec segment;
        segment.kind = rule->kind;
        for (const auto& [key, member] : value.items()) {
            // "turn" and "ride" aren't numbers, so they are let through by the row's flags; a
            // "turn" on a straight is still reported as unknown.
            if (key == "kind" || (rule->takesTurn && key == "turn") || (rule->takesRide && key == "ride"))
                continue;
            bool known = false;
            for (const auto& number : rule->numbers) known = known || key == number.name;
            if (!known) Fail(index, rule->name, fmt::format("unknown member \"{}\"", key));
        }
        for (const auto& number : rule->numbers) ReadSegmentNumber(index, *rule, number, value, segment);
        if (rule->takesTurn) ReadTurn(index, *rule, value, segment);
        if (rule->takesRide) ReadRide(index, *rule, value, segment);
        // Stored even if some of its members failed, since an error already rules out the chain
        // check and the returned level.
        level_.segments.push_back(segment);
    }

    // Stores the number through the rule's member pointer. On an error the field is left as it
    // was; a missing member gets its fallback, which is not checked against the range.
    void ReadSegmentNumber(int index, const KindRule& rule, const NumberRule& number, const json& value,
                           SegmentSpec& segment) {
        auto it = value.find(number.name);
        if (it == value.end()) {
            if (number.fallback) {
                segment.*number.member = *number.fallback;
            } else {
                Fail(index, rule.name, fmt::format("\"{}\" is missing", number.name));
            }
            return;
        }
        auto read = NumberOf(*it);
        if (!read) {
            Fail(index, rule.name,
                 fmt::format("\"{}\" must be a number, found {}", number.name, Describe(*it)));
            return;
        }
        if (*read < number.min || *read > number.max) {
            Fail(index, rule.name,
                 fmt::format("\"{}\" is {}, outside {}..{}", number.name, *read, number.min, number.max));
            return;
        }
        segment.*number.member = static_cast<float>(*read);
    }

    // Required for a kind that turns, with no default: left is stored as -1 and right as 1. A
    // missing or non-string value is treated as empty text and reported.
    void ReadTurn(int index, const KindRule& rule, const json& value, SegmentSpec& segment) {
        auto it = value.find("turn");
        const std::string turn = (it != value.end() && it->is_string()) ? it->get<std::string>() : "";
        if (turn == "left") {
            segment.turn = -1;
        } else if (turn == "right") {
            segment.turn = 1;
        } else {
            Fail(index, rule.name, "\"turn\" must be \"left\" or \"right\"");
        }
    }

    void ReadRide(int index, const KindRule& rule, const json& value, SegmentSpec& segment) {
        auto it = value.find("ride");
        // The ride is optional, unlike a turn; without it the segment keeps the default of
        // SegmentSpec.
        if (it == value.end()) return;
        const std::string ride = it->is_string() ? it->get<std::string>() : "";
        for (const RideName& known : kRides) {
            if (ride == known.name) {
                segment.ride = known.ride;
                return;
            }
        }
        // The names are written out here, so a ride added to kRides must be added to this message
        // too.
        Fail(index, rule.name, "\"ride\" must be \"loop\", \"corkscrew\" or \"wall\"");
    }

    // Rules between segments, checked once every segment reads well on its own.
    void CheckChain() {
        const auto& segments = level_.segments;
        int finishes = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const SegmentSpec& s = segments[i];
            const int index = static_cast<int>(i);
            const std::string name(SegmentKindName(s.kind));
            const bool last = i + 1 == segments.size();
            if (s.kind == SegmentKind::Finish) {
                ++finishes;
                // A second finish needs no rule of its own, because the earlier of the two can't
                // be last and fails here. The count is therefore only compared with zero after the
                // loop.
                if (!last) Fail(index, name, "the finish must be the last segment");
            }
            if (s.kind == SegmentKind::Curve && s.radius < level_.width) {
                Fail(index, name,
                     fmt::format("radius {} is below the road width {}", s.radius, level_.width));
            }
            // A curve that climbs is a spiral: its road is as long as its arc.
            const float climbLength = s.kind == SegmentKind::Slope   ? s.length
                                      : s.kind == SegmentKind::Curve ? glm::radians(s.angle) * s.radius
                                                                     : 0.0f;
            // One and a half times the average grade may not exceed 0.35. A rise of 10 needs 15 /
            // 0.35, about 42.9, so the message asks for 43 m. A curve of 90 degrees at radius 20
            // has an arc of about 31.4 m and may climb about 7.3 m. Descents are held to the same
            // limit through the absolute value.
            if (climbLength > 0.0f && 1.5f * std::abs(s.rise) > 0.35f * climbLength) {
                Fail(index, name,
                     fmt::format("rise {} over {:.0f} m is too steep; it needs at least {:.0f} m", s.rise,
                                 climbLength, std::ceil(1.5f * std::abs(s.rise) / 0.35f)));
            }
            // `last` is tested first, so the segment after the final one is never looked up.
            // Together with the gap rule below, this pairs each ramp with one gap in both
            // directions.
            const bool rampFollowed = !last && segments[i + 1].kind == SegmentKind::Gap;
            if (s.kind == SegmentKind::Ramp && !rampFollowed)
                Fail(index, name, "a ramp must be followed by a gap");
            const bool gapLed = i > 0 && segments[i - 1].kind == SegmentKind::Ramp;
            if (s.kind == SegmentKind::Gap && !gapLed) Fail(index, name, "a gap must follow a ramp");
            const bool jump = s.kind == SegmentKind::Jump || s.kind == SegmentKind::ClosingJump;
            // The take-off is the end of the road before it, where the car must arrive at speed.
            if (jump && !RoadBefore(i)) Fail(index, name, "a jump must follow a piece of road");
            if (s.kind == SegmentKind::ClosingJump && (last || segments[i + 1].kind != SegmentKind::Finish))
                Fail(index, name, "a closing jump must be followed by the finish");
        }
        if (finishes == 0) Fail(-1, "", "the level has no finish");
    }

    // Whether road (not a gap, a jump's far side or a breakable floor) leads up to segment `i`,
    // looking past the markers laid on it.
    bool RoadBefore(std::size_t i) const {
        // Comparing before decrementing lets the unsigned index stop at zero: a jump in first
        // place skips the loop and fails. For straight, checkpoint, jump, the walk passes the
        // checkpoint and accepts the straight.
        while (i-- > 0) {
            switch (level_.segments[i].kind) {
                case SegmentKind::CheckPoint:
                case SegmentKind::Pickup:
                    // Continues the while loop, moving one segment further back.
                    continue;
                case SegmentKind::Straight:
                case SegmentKind::Curve:
                case SegmentKind::Slope:
                case SegmentKind::Brake:
                case SegmentKind::Coaster:
                    return true;
                default:
                    return false;
            }
        }
        return false;
    }

    // All errors are added here, in the order they are found. Segment -1 and an empty kind mean
    // the level as a whole.
    void Fail(int segment, std::string kind, std::string message) {
        errors_.push_back({std::string(file_), segment, std::move(kind), std::move(message)});
    }

    std::string_view file_;
    LevelDefinition level_;
    std::vector<LevelFileError> errors_;
};

}  // namespace

// The view points at a string literal in the table, so it stays valid for the whole run. A kind
// without a row gives "?".
std::string_view SegmentKindName(SegmentKind kind) {
    for (const auto& rule : KindRules()) {
        if (rule.kind == kind) return rule.name;
    }
    return "?";
}

std::string_view CoasterRideName(CoasterRide ride) {
    for (const RideName& known : kRides) {
        if (known.ride == ride) return known.name;
    }
    return "?";
}

// ReadEra matches a file's "era" against these names, so changing one changes what files must say.
std::string_view EraName(GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return "present";
        case GameSetting::PostApocalyptic:
            return "post";
        case GameSetting::future:
            return "future";
    }
    return "?";
}

// Copies one kind's row into the public form, so that callers see the ranges and defaults the
// parser itself enforces. A kind without a row gives no numbers and both flags false.
SegmentMembers SegmentMembersOf(SegmentKind kind) {
    SegmentMembers members;
    for (const auto& rule : KindRules()) {
        if (rule.kind != kind) continue;
        for (const auto& number : rule.numbers)
            members.numbers.push_back({number.name, number.member, number.min, number.max, number.fallback});
        members.turn = rule.takesTurn;
        members.ride = rule.takesRide;
    }
    return members;
}

// Each call gets a fresh Parser, so nothing carries over from one file to the next.
LevelParseResult ParseLevelFile(std::string_view text, std::string_view fileName) {
    return Parser(fileName).Run(text);
}

}  // namespace stuntway::game
