#pragma once
// One fuzz input through the level-file parser and the track builder: shared by the libFuzzer
// program and the seed replay test of ordinary builds.
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Parses `data` as a level file and lays out what parses; aborts when a result breaks the
/// contract (a level together with errors, an error without the file's name, a layout with
/// numbers that are not finite or a drop zone that is not under the track). Returns 0.
int ReadLevelFile(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
