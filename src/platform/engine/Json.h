#pragma once
// JSON records with the semantics saved game data needs: members written in declared order
// with no white space; reading overwrites only the members the text names; a text that does
// not parse, is not an object, or names a member with the wrong type changes nothing and is
// reported in the log.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace stuntway {

/// Parses `text` as one JSON object; logs `what` and the reason at error level otherwise.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what);

/// Describes one member of a record type R.
template <class R>
struct JsonMember {
    using Pointer = std::variant<int R::*, float R::*, bool R::*, std::string R::*, std::vector<int> R::*>;
    const char* name;
    Pointer member;
};

template <class R>
std::string WriteJsonRecord(const R& record, std::initializer_list<JsonMember<R>> members) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& m : members) {
        std::visit([&](auto ptr) { out[m.name] = record.*ptr; }, m.member);
    }
    return out.dump();
}

namespace json_detail {
bool HasType(const nlohmann::json& value, int*);
bool HasType(const nlohmann::json& value, float*);
bool HasType(const nlohmann::json& value, bool*);
bool HasType(const nlohmann::json& value, std::string*);
bool HasType(const nlohmann::json& value, std::vector<int>*);
void LogWrongType(std::string_view what, std::string_view member);
}  // namespace json_detail

/// Overwrites the members of `record` that `text` names. All or nothing: false, a log line
/// and an untouched record when the text is malformed or a member has the wrong type.
/// Members the record does not know are ignored.
template <class R>
bool ReadJsonRecord(std::string_view text, R& record, std::initializer_list<JsonMember<R>> members,
                    std::string_view what) {
    auto parsed = ParseJsonObject(text, what);
    if (!parsed) return false;
    for (const auto& m : members) {
        auto it = parsed->find(m.name);
        if (it == parsed->end()) continue;
        bool ok = std::visit(
            [&](auto ptr) {
                using Field = std::remove_reference_t<decltype(record.*ptr)>;
                return json_detail::HasType(*it, static_cast<Field*>(nullptr));
            },
            m.member);
        if (!ok) {
            json_detail::LogWrongType(what, m.name);
            return false;
        }
    }
    for (const auto& m : members) {
        auto it = parsed->find(m.name);
        if (it == parsed->end()) continue;
        std::visit(
            [&](auto ptr) {
                using Field = std::remove_reference_t<decltype(record.*ptr)>;
                record.*ptr = it->template get<Field>();
            },
            m.member);
    }
    return true;
}

}  // namespace stuntway
