#pragma once
// The saved progress as JSON text: members in declared order, no white space. Reading is member
// by member: a text that does not parse or is not an object changes nothing; a member of the
// wrong type keeps its value while the members beside it are read. Members the record does not
// know are ignored; members the text does not name keep their values. Nothing is logged here.
#include <string>
#include <string_view>

#include "core/DataSaveTemplate.h"
#include "platform/engine/Json.h"

namespace stuntway::game {

std::string WriteProgressRecord(const DataSaveTemplate& record);
[[nodiscard]] JsonRecordRead ReadProgressRecord(std::string_view text, DataSaveTemplate& record);

}  // namespace stuntway::game
