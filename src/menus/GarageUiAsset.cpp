/*
 * Turns the JSON text of a garage skin into sprite pointers. The parse function checks that the
 * root is an object, then a small reader looks up each field and resolves its name through the
 * caller's lookup. A bad field adds a message and leaves the reading to go on, so one run can
 * report several mistakes. The asset is handed out only when no message was added.
 */
#include "menus/GarageUiAsset.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace stuntway::game {

namespace {

// Holds references and a view rather than copies, so it must not outlive the arguments of the
// parse call that builds it.
class Reader {
public:
    Reader(const nlohmann::json& root, std::string_view file, const SpriteLookup& lookup,
           std::vector<std::string>& errors)
        : root_(root), file_(file), lookup_(lookup), errors_(errors) {}

    SpritePtr Picture(const char* field) { return Resolve(field, root_.find(field), root_.end()); }

    void Icons(std::array<SpritePtr, 4>& icons) {
        const auto found = root_.find("statsIcons");
        // The length must match before the loop, which steps through the list by index; a list of
        // three adds one message and leaves the icons untouched.
        if (found == root_.end() || !found->is_array() || found->size() != icons.size()) {
            errors_.push_back(fmt::format("{}: statsIcons must list four sprite names", file_));
            return;
        }
        for (std::size_t i = 0; i < icons.size(); ++i) {
            icons[i] = Resolve(fmt::format("statsIcons[{}]", i), found->begin() + static_cast<long>(i),
                               found->end());
        }
    }

private:
    template <class It>
    SpritePtr Resolve(const std::string& field, It at, It end) {
        // A missing field arrives as the end iterator, so that test has to come before the
        // dereference.
        if (at == end || !at->is_string()) {
            errors_.push_back(fmt::format("{}: {} must name a sprite", file_, field));
            return nullptr;
        }
        const std::string name = at->template get<std::string>();
        SpritePtr sprite = lookup_(name);
        if (!sprite)
            errors_.push_back(fmt::format("{}: {} names the unknown sprite \"{}\"", file_, field, name));
        return sprite;
    }

    const nlohmann::json& root_;
    std::string_view file_;
    const SpriteLookup& lookup_;
    std::vector<std::string>& errors_;
};

}  // namespace

std::optional<GarageUiAsset> ParseGarageUiAsset(std::string_view text, std::string_view fileName,
                                                const SpriteLookup& lookup,
                                                std::vector<std::string>& errors) {
    // With exceptions switched off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: not a JSON object", fileName));
        return std::nullopt;
    }
    // The caller's list may already hold messages, so success means no growth: 2 before and 2
    // after returns the asset, 2 before and 3 after returns nothing.
    const std::size_t before = errors.size();
    Reader reader(root, fileName, lookup, errors);
    GarageUiAsset asset;
    asset.backNormalState = reader.Picture("backNormalState");
    asset.topBackground = reader.Picture("topBackground");
    asset.statsBackground = reader.Picture("statsBackground");
    reader.Icons(asset.statsIcons);
    asset.sliderHollow = reader.Picture("sliderHollow");
    asset.sliderfilled = reader.Picture("sliderfilled");
    asset.nextBtnNormal = reader.Picture("nextBtnNormal");
    asset.previousBtnNormal = reader.Picture("previousBtnNormal");
    asset.selectBtnNormal = reader.Picture("selectBtnNormal");
    asset.watchVideoNormal = reader.Picture("watchVideoNormal");
    if (errors.size() != before) return std::nullopt;
    return asset;
}

}  // namespace stuntway::game
