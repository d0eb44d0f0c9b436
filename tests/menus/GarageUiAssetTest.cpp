/*
 * Checks that garage skins are read from JSON into a full set of sprites, and that a bad skin
 * gives no asset but one error naming the file and the field. Both tests pass the same lookup to
 * ParseGarageUiAsset, so sprite names are resolved without loading pictures. The first reads the
 * skins in the content folder; the second damages one good text in a different way for each row.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "menus/GarageUiAsset.h"
#include "platform/render/Sprite.h"

namespace stuntway::game {
namespace {

// Every sprite name but "missing" is known; each answer is a sprite of its own.
SpritePtr Lookup(std::string_view name) {
    if (name == "missing") return nullptr;
    return std::make_shared<Sprite>();
}

// A file that cannot be opened gives empty text and no exception, so the failure shows up in the
// caller's check of the parsed asset.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lookup accepts almost any name, so this proves that the fields are present and well formed, not
// that the named sprites exist.
TEST(GarageUiAssetTest, TheThreeShippedSkinsReadWithEveryPicture) {
    for (const char* mode : {"present", "post", "future"}) {
        const auto path = ContentFolder() / "garage" / (std::string(mode) + ".json");
        std::vector<std::string> errors;
        const auto asset = ParseGarageUiAsset(Read(path), path.string(), Lookup, errors);
        ASSERT_TRUE(asset) << mode << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_TRUE(asset->backNormalState && asset->watchVideoNormal && asset->sliderfilled) << mode;
        for (const auto& icon : asset->statsIcons) EXPECT_TRUE(icon) << mode;
    }
}

TEST(GarageUiAssetTest, BadSkinsAreRejectedNamingTheField) {
    const std::string good = R"({"backNormalState": "a", "topBackground": "a", "statsBackground": "a",
        "statsIcons": ["a", "b", "c", "d"], "sliderHollow": "a", "sliderfilled": "a", "nextBtnNormal": "a",
        "previousBtnNormal": "a", "selectBtnNormal": "a", "watchVideoNormal": "a"})";
    struct Row {
        std::string from, to, field;
    };
    const Row rows[] = {
        {R"("topBackground": "a")", R"("topBackground": "missing")", "topBackground"},
        {R"("sliderfilled": "a")", R"("sliderfilled": 3)", "sliderfilled"},
        {R"(["a", "b", "c", "d"])", R"(["a", "b", "c"])", "statsIcons"},
        {R"(["a", "b", "c", "d"])", R"(["a", "b", "missing", "d"])", "statsIcons[2]"},
        {R"("watchVideoNormal": "a")", R"("other": "a")", "watchVideoNormal"},
    };
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseGarageUiAsset(good, "good.json", Lookup, errors));
    for (const Row& row : rows) {
        std::string text = good;
        // `from` must match the good text character for character. If it is not found, replace
        // gets npos as its position and throws.
        text.replace(text.find(row.from), row.from.size(), row.to);
        errors.clear();
        EXPECT_FALSE(ParseGarageUiAsset(text, "skin.json", Lookup, errors)) << row.field;
        ASSERT_EQ(errors.size(), 1u) << row.field;
        EXPECT_NE(errors[0].find("skin.json: " + row.field), std::string::npos) << errors[0];
    }
    errors.clear();
    // Text that does not parse is reported once for the whole file, with no field name.
    EXPECT_FALSE(ParseGarageUiAsset("[1, 2", "broken.json", Lookup, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"broken.json: not a JSON object"}));
}

}  // namespace
}  // namespace stuntway::game
