#pragma once
// The material of a breakable platform. Only glass has a sound.
#include <cstdint>

namespace stuntway::game {

enum class ItemType : std::int32_t {
    None = 0,
    Glass = 1,
    Plastic = 2,
};

}  // namespace stuntway::game
