/*
 * Checks archive entry names and prepares them for comparing and logging. CheckZipEntryName looks
 * at the whole name first and then at each component, stopping at the first problem; a refused
 * name keeps an empty relative path.
 */
#include "platform/system/ZipEntryName.h"

#include <algorithm>
#include <cstdio>

namespace stuntway {

namespace {

constexpr std::size_t kMaxNameBytes = 1024;
constexpr std::size_t kMaxComponentBytes = 255;

std::string ComponentProblem(std::string_view component) {
    if (component.empty()) return "empty path component";
    if (component == "." || component == "..") return "relative path component";
    if (component.size() > kMaxComponentBytes) return "path component too long";
    return {};
}

std::string CharacterProblem(std::string_view raw) {
    for (unsigned char c : raw) {
        if (c < 0x20 || c == 0x7f) return "control character in name";
        if (c == '\\') return "back-slash in name";
        // A colon makes "C:x" a drive path and "a:b" an alternate stream elsewhere.
        if (c == ':') return "colon in name";
    }
    return {};
}

}  // namespace

ZipEntryName CheckZipEntryName(std::string_view raw) {
    ZipEntryName name;
    if (raw.empty()) {
        name.problem = "empty name";
        return name;
    }
    if (raw.size() > kMaxNameBytes) {
        name.problem = "name too long";
        return name;
    }
    if (raw.front() == '/') {
        name.problem = "absolute path";
        return name;
    }
    if (name.problem = CharacterProblem(raw); !name.Ok()) return name;
    if (raw.back() == '/') {
        // Just one slash is removed, so "a//" becomes "a/" and is then refused for its empty last
        // component.
        name.isDirectory = true;
        raw.remove_suffix(1);
    }
    // For "a/b" the start goes 0, 2, 4 and the loop ends past size 3. The <= lets a component that
    // is empty at the very end be seen.
    for (std::size_t start = 0; start <= raw.size();) {
        std::size_t end = std::min(raw.find('/', start), raw.size());
        if (name.problem = ComponentProblem(raw.substr(start, end - start)); !name.Ok()) {
            return name;
        }
        start = end + 1;
    }
    name.relative = std::string(raw);
    return name;
}

// Folds A to Z only; other bytes, including those of UTF-8 sequences, stay as they are.
std::string FoldZipEntryName(std::string_view relative) {
    std::string folded(relative);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return folded;
}

std::string PrintableName(std::string_view raw) {
    std::string printable;
    // Reading the byte as unsigned keeps %02x at two digits: 0x9f gives \x9f, which with its
    // terminator fills the five chars below.
    for (unsigned char c : raw) {
        if (c >= 0x20 && c < 0x7f) {
            printable += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            printable += escaped;
        }
    }
    return printable;
}

}  // namespace stuntway
