#pragma once
// JSON records with the semantics saved game data needs: members written in declared order
// with no white space; reading overwrites only the members the text names. Two ways to read:
// all or nothing (a text that does not parse, is not an object, or names a member with the
// wrong type changes nothing and is reported in the log), or member by member, which keeps
// every member that reads and lists the others for the caller.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace stuntway {

/// Parses `text` as one JSON object; otherwise nothing, with the reason in `whyNot`.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& whyNot);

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
}  // namespace json_detail

/// What a member-by-member read of a record found.
struct JsonRecordRead {
    /// Empty when the text is one JSON object; otherwise why it is not ("not valid JSON: ...").
    std::string unreadable;
    /// Members the text names with a type the record cannot hold; they were left as they were.
    std::vector<std::string> wrongType;

    bool Parsed() const { return unreadable.empty(); }
    bool Clean() const { return Parsed() && wrongType.empty(); }
    /// One line for the log: what was wrong.
    std::string Describe() const;
};

namespace json_detail {
void LogUnread(std::string_view what, const JsonRecordRead& read);
}  // namespace json_detail

/// Overwrites the members of `record` that `text` names with a fitting type and leaves the
/// rest as they were; a text that is not one JSON object changes nothing. Logs nothing: the
/// caller decides how to report what the result lists.
template <class R>
JsonRecordRead ReadJsonMembers(std::string_view text, R& record, std::initializer_list<JsonMember<R>> members) {
    JsonRecordRead result;
    auto parsed = ParseJsonObject(text, result.unreadable);
    if (!parsed) return result;
    for (const auto& m : members) {
        auto it = parsed->find(m.name);
        if (it == parsed->end()) continue;
        std::visit(
            [&](auto ptr) {
                using Field = std::remove_reference_t<decltype(record.*ptr)>;
                if (json_detail::HasType(*it, static_cast<Field*>(nullptr))) {
                    record.*ptr = it->template get<Field>();
                } else {
                    result.wrongType.emplace_back(m.name);
                }
            },
            m.member);
    }
    return result;
}

/// Overwrites the members of `record` that `text` names. All or nothing: false, one log line
/// and an untouched record when the text is malformed or a member has the wrong type.
/// Members the record does not know are ignored.
template <class R>
bool ReadJsonRecord(std::string_view text, R& record, std::initializer_list<JsonMember<R>> members,
                    std::string_view what) {
    R read = record;
    const JsonRecordRead result = ReadJsonMembers(text, read, members);
    if (!result.Clean()) {
        json_detail::LogUnread(what, result);
        return false;
    }
    record = std::move(read);
    return true;
}

}  // namespace stuntway
