/*
 * Converts the quality setting between its text and an optional level, where "auto" stands for the
 * empty optional.
 */
#include "core/QualityChoice.h"

#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

std::optional<QualityChoice> ParseQualityChoice(std::string_view text) {
    // The outer optional is filled and the inner one empty, which keeps automatic distinct from
    // unreadable text.
    if (text == "auto") return QualityChoice{};
    if (const std::optional<QualityLevel> level = QualityFromName(text)) return QualityChoice{*level};
    return std::nullopt;
}

std::string QualityChoiceName(QualityChoice choice) {
    return choice ? std::string(QualityName(*choice)) : std::string("auto");
}

QualityChoice StoredQualityChoice(const StoredSettings& settings) {
    return ParseQualityChoice(settings.GetString(kQualityKey, "auto")).value_or(QualityChoice{});
}

}  // namespace stuntway::game
