/*
 * Decides by one character scan which identifiers and picture names are accepted, and turns a
 * picture name back into its identifier.
 */
#include "services/PromotionPictures.h"

namespace stuntway::game {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutEvery(std::string_view text, std::string_view part) {
    std::string out(text);
    // Searches from the start after each removal, so a match formed by joining goes too:
    // ".p.pngng" becomes ".png", then nothing. An empty part would loop forever.
    for (std::size_t at; (at = out.find(part)) != std::string::npos;) out.erase(at, part.size());
    return out;
}

}  // namespace

bool IsPackageIdentifier(std::string_view text) {
    int parts = 0;
    bool partStart = true;
    for (char c : text) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!IsLetter(c)) return false;
            ++parts;
            partStart = false;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    // Rejects "org." for its unfinished part, "racer" for having one part, and empty text.
    return !partStart && parts >= 2;
}

bool IsPromotionPictureName(std::string_view fileName) {
    for (std::string_view extension : {".png", ".jpg"}) {
        // Case matters, so "org.maker.racer.PNG" is refused, as is a bare ".png".
        if (fileName.size() > extension.size() && fileName.ends_with(extension)) {
            return IsPackageIdentifier(fileName.substr(0, fileName.size() - extension.size()));
        }
    }
    return false;
}

std::string PromotedIdentifier(std::string_view fileName) {
    if (fileName.find(".png") != std::string_view::npos) return WithoutEvery(fileName, ".png");
    if (fileName.find(".jpg") != std::string_view::npos) return WithoutEvery(fileName, ".jpg");
    return {};
}

}  // namespace stuntway::game
