/*
 * The part of record reading that does not depend on the record type: it parses the text, decides
 * whether a value fits a member's type and words the failures. ReadJsonMembers parses first, then
 * asks HasType before converting each named member.
 */
#include "platform/engine/Json.h"

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace stuntway {

// Writes whyNot only on failure; JsonRecordRead::Parsed relies on it staying empty otherwise.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& whyNot) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The parser's message names the byte where the text went wrong (a cut-off save, say).
        whyNot = std::string("not valid JSON (") + error.what() + ")";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        whyNot = "valid JSON but not an object";
        return std::nullopt;
    }
    return parsed;
}

// Meant for a failed read. Wrong types in a and b give: members "a", "b" have the wrong type.
std::string JsonRecordRead::Describe() const {
    if (!Parsed()) return unreadable;
    std::string text = "member";
    if (wrongType.size() > 1) text += "s";
    for (std::size_t i = 0; i < wrongType.size(); ++i) text += (i ? ", \"" : " \"") + wrongType[i] + "\"";
    return text + (wrongType.size() > 1 ? " have" : " has") + " the wrong type";
}

namespace json_detail {

namespace {
bool IsInt32(const nlohmann::json& v) {
    // Tested first because is_number_integer also holds for unsigned values, and a huge one would
    // wrap as int64. 2147483648 is refused here.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

// The pointer only selects the overload; callers pass null.
bool HasType(const nlohmann::json& v, int*) { return IsInt32(v); }
bool HasType(const nlohmann::json& v, float*) {
    // Integers pass too, but 1e39 is refused as beyond float range.
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}
bool HasType(const nlohmann::json& v, bool*) { return v.is_boolean(); }
bool HasType(const nlohmann::json& v, std::string*) { return v.is_string(); }
// One unfit element refuses the whole array; an empty array fits.
bool HasType(const nlohmann::json& v, std::vector<int>*) {
    if (!v.is_array()) return false;
    for (const auto& e : v) {
        if (!IsInt32(e)) return false;
    }
    return true;
}

void LogUnread(std::string_view what, const JsonRecordRead& read) {
    Log().error("{}: {}; nothing read", what, read.Describe());
}

}  // namespace json_detail
}  // namespace stuntway
