/*
 * Turns a JSON skin file into a GameplayHudUi. LoadHudSkin opens and parses the file, then asks a
 * SkinReader for one member after another and stores the results. The reader settles the theme
 * once in its constructor and looks each sprite name up in that theme. Only an unreadable file,
 * malformed text or a root that is not an object fails the load; a bad member costs just its own
 * entry.
 */
#include "hud/GameplayHudUi.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "hud/HudSprites.h"
#include "platform/engine/Log.h"

namespace stuntway::game {
namespace {

using nlohmann::json;

// Typed access to the members of one parsed skin. It keeps a reference to the JSON root, so the
// root must outlive the reader, and it checks a value's type before converting, because a
// mismatched get would throw.
class SkinReader {
public:
    SkinReader(const json& root, std::string file) : root_(root), file_(std::move(file)) {
        const auto theme = root_.find("theme");
        // The tests run left to right, so get is reached only for a theme that exists and is a
        // string.
        if (theme == root_.end() || !theme->is_string() ||
            !ThemeFromName(theme->get<std::string>(), theme_)) {
            Log().warn("[hud-skin] {}: \"theme\" is not present, post or future; using present", file_);
        }
    }

    SpritePtr Sprite(const char* member) const {
        const auto value = root_.find(member);
        if (value == root_.end() || !value->is_string()) {
            Log().warn("[hud-skin] {}: \"{}\" is missing or not a sprite name", file_, member);
            return nullptr;
        }
        return HudSprite(theme_, value->get<std::string>());
    }

    StateSprites States(const char* member) const {
        const auto value = root_.find(member);
        // All four or none: a list of three gives an empty set, as the positions carry the
        // meaning.
        if (value == root_.end() || !value->is_array() || value->size() != 4) {
            Log().warn("[hud-skin] {}: \"{}\" is not a list of four sprite names", file_, member);
            return {};
        }
        const auto at = [&](std::size_t i) -> SpritePtr {
            const json& name = (*value)[i];
            // An entry that is not a string empties only its own state; the other three are still
            // looked up.
            return name.is_string() ? HudSprite(theme_, name.get<std::string>()) : nullptr;
        };
        return {at(0), at(1), at(2), at(3)};
    }

    glm::u8vec4 Colour(const char* member) const {
        const auto value = root_.find(member);
        glm::u8vec4 colour{255, 255, 255, 255};
        if (value == root_.end() || !value->is_array() || value->size() != 4) {
            Log().warn("[hud-skin] {}: \"{}\" is not four numbers 0..255", file_, member);
            return colour;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const json& channel = (*value)[i];
            // The integer test comes first, so 12.5 or "255" is rejected before get. One bad
            // channel discards the whole colour: [255, 300, 0, 255] gives opaque white.
            if (!channel.is_number_integer() || channel.get<int>() < 0 || channel.get<int>() > 255) {
                Log().warn("[hud-skin] {}: \"{}\" has a channel outside 0..255", file_, member);
                return {255, 255, 255, 255};
            }
            colour[static_cast<glm::length_t>(i)] = static_cast<std::uint8_t>(channel.get<int>());
        }
        return colour;
    }

private:
    const json& root_;
    std::string file_;
    ThemeId theme_ = ThemeId::Present;
};

}  // namespace

std::shared_ptr<GameplayHudUi> LoadHudSkin(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log().warn("[hud-skin] {}: cannot be read", file.string());
        return nullptr;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log().warn("[hud-skin] {}: not a JSON object", file.string());
        return nullptr;
    }
    const SkinReader read(root, file.filename().string());
    auto skin = std::make_shared<GameplayHudUi>();
    skin->timeNormal = read.Sprite("timeNormal");
    skin->speedDisplayColor = read.Colour("speedDisplayColor");
    skin->speedDisplayBg = read.Sprite("speedDisplayBg");
    skin->steeringWheel = read.Sprite("steeringWheel");
    skin->speedPadelNormal = read.Sprite("speedPadelNormal");
    skin->speedPadStates = read.States("speedPadStates");
    skin->backPadelNormal = read.Sprite("backPadelNormal");
    skin->backPadStates = read.States("backPadStates");
    skin->nitrosNormal = read.Sprite("nitrosNormal");
    skin->nitrosStates = read.States("nitrosStates");
    skin->leftSteeringNormal = read.Sprite("leftSteeringNormal");
    skin->leftSteeringStates = read.States("leftSteeringStates");
    skin->rightSteeringNormal = read.Sprite("rightSteeringNormal");
    skin->rightSteeringStates = read.States("rightSteeringStates");
    skin->pauseNormal = read.Sprite("pauseNormal");
    skin->pauseStates = read.States("pauseStates");
    skin->brakeNormal = read.Sprite("brakeNormal");
    skin->brakeStates = read.States("brakeStates");
    skin->resetVehicle = read.Sprite("resetVehicle");
    skin->resetVehicleState = read.States("resetVehicleState");
    skin->changeCamera = read.Sprite("changeCamera");
    skin->changeCameraState = read.States("changeCameraState");
    return skin;
}

}  // namespace stuntway::game
