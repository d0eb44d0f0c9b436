/*
 * Decides whether an address may go to a browser and returns the first problem found, or an empty
 * string. WebAddressProblem first checks length and characters over the whole text, then cuts off
 * the scheme, isolates the host and checks it, and finally walks the percent escapes.
 */
#include "platform/system/WebAddress.h"

#include <optional>

namespace stuntway {

namespace {

constexpr std::size_t kMaxAddressBytes = 2048;

// ASCII only, whatever the process locale says.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// RFC 3986 characters minus those with meaning to shells or that no store address needs.
constexpr std::string_view kAllowedMarks = "-._~:/?#&=+,%@";

bool IsAllowed(char c) {
    return IsAlnum(c) || kAllowedMarks.find(c) != std::string_view::npos;
}

std::optional<std::string_view> StripScheme(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.size() >= scheme.size()) {
            bool same = true;
            for (std::size_t i = 0; i < scheme.size(); ++i) {
                // Only the address is lowered, so the schemes listed above must stay in lower
                // case.
                same = same && AsciiLower(url[i]) == scheme[i];
            }
            if (same) return url.substr(scheme.size());
        }
    }
    return std::nullopt;
}

std::string HostProblem(std::string_view host) {
    std::size_t colon = host.find(':');
    // Without a colon the count is npos, and the whole host is the name.
    std::string_view name = host.substr(0, colon);
    if (name.empty()) return "no host";
    if (name.front() == '-' || name.front() == '.') return "malformed host";
    for (char c : name) {
        if (!IsAlnum(c) && c != '-' && c != '.') return "malformed host";
    }
    if (colon != std::string_view::npos) {
        std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "malformed port";
        for (char c : port) {
            if (!IsDigit(c)) return "malformed port";
        }
    }
    return {};
}

// Encoded control characters would come back as raw ones in the browser's hands.
std::string EscapeProblem(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') continue;
        // Two characters must follow the sign, so an address ending in "%4" is refused.
        if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) {
            return "malformed percent escape";
        }
        // A first digit of 0 or 1 means a byte below 0x20: "%1F" is refused and "%20" passes.
        // "%7F" is the one control character above that range.
        if (url[i + 1] < '2' || (url[i + 1] == '7' && AsciiLower(url[i + 2]) == 'f')) {
            return "escaped control character";
        }
    }
    return {};
}

}  // namespace

std::string WebAddressProblem(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxAddressBytes) return "address too long";
    for (char c : url) {
        if (!IsAllowed(c)) return "character not allowed in an address";
    }
    auto rest = StripScheme(url);
    if (!rest) return "not an http or https address";
    // The host ends at the first of these marks; with none, find_first_of gives npos and the rest
    // is all host.
    std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
    if (host.find('@') != std::string_view::npos) return "user name in address";
    if (auto problem = HostProblem(host); !problem.empty()) return problem;
    return EscapeProblem(url);
}

}  // namespace stuntway
