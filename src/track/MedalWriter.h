#pragma once
// Writing medal times into a level file (`stuntway-levels --write-medals`). The file keeps its
// own layout: an existing "medals" object is replaced where it stands, otherwise one line is
// added before "segments"; only a file laid out in neither way is written out anew.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Medals.h"

namespace stuntway::game {

/// `text` with `medals` as its "medals" member, or nothing with the reason in `whyNot` (the
/// text is not a level that reads, or would not read after the change).
std::optional<std::string> WithMedals(std::string_view text, const MedalTimes& medals, std::string& whyNot);

/// Rewrites `file` atomically with `medals`; false with the reason in `whyNot`.
bool WriteMedals(const std::filesystem::path& file, const MedalTimes& medals, std::string& whyNot);

}  // namespace stuntway::game
