#include "platform/engine/Json.h"

#include <limits>

#include "platform/engine/Log.h"

namespace stuntway {

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        Log().error("{}: not valid JSON; nothing read", what);
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        Log().error("{}: JSON is not an object; nothing read", what);
        return std::nullopt;
    }
    return parsed;
}

namespace json_detail {

namespace {
bool IsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

bool HasType(const nlohmann::json& v, int*) { return IsInt32(v); }
bool HasType(const nlohmann::json& v, float*) {
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}
bool HasType(const nlohmann::json& v, bool*) { return v.is_boolean(); }
bool HasType(const nlohmann::json& v, std::string*) { return v.is_string(); }
bool HasType(const nlohmann::json& v, std::vector<int>*) {
    if (!v.is_array()) return false;
    for (const auto& e : v) {
        if (!IsInt32(e)) return false;
    }
    return true;
}

void LogWrongType(std::string_view what, std::string_view member) {
    Log().error("{}: member \"{}\" has the wrong type; nothing read", what, member);
}

}  // namespace json_detail
}  // namespace stuntway
