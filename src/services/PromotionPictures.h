#pragma once
// The names the cross-promotion bundle may hold: a picture named after the package identifier
// of the game it promotes ("org.maker.racer.png"). Nothing else of a bundle is used.
#include <string>
#include <string_view>

#include "platform/system/DecodedImage.h"

namespace stuntway::game {

/// "org.stuntway.game": two or more dot-separated parts of letters, digits and underscores,
/// each starting with a letter.
bool IsPackageIdentifier(std::string_view text);
/// A package identifier followed by exactly ".png" or ".jpg".
bool IsPromotionPictureName(std::string_view fileName);
/// The identifier a picture promotes: its name without every ".png" (or, lacking that, every
/// ".jpg"); empty for a name with neither.
std::string PromotedIdentifier(std::string_view fileName);

/// A promotion picture fills a button a few hundred pixels across, so the game decodes no
/// downloaded picture past 2048 x 2048 or 16 MiB of pixels: a larger header is refused before
/// its pixels are allocated.
inline constexpr ImageLimits kPromotionPictureLimits{.maxWidth = 2048, .maxHeight = 2048, .maxDecodedBytes = 16u << 20};

}  // namespace stuntway::game
