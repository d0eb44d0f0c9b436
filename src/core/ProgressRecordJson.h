#pragma once
// The saved progress as JSON text: members in declared order, no white space. Reading is all or
// nothing: a text that does not parse, is not an object, or holds a member of the wrong type
// changes nothing (the engine's JSON reader logs why). Members the record does not know are
// ignored; members the text does not name keep their values.
#include <string>
#include <string_view>

#include "core/DataSaveTemplate.h"

namespace stuntway::game {

std::string WriteProgressRecord(const DataSaveTemplate& record);
[[nodiscard]] bool ReadProgressRecord(std::string_view text, DataSaveTemplate& record);

}  // namespace stuntway::game
