#pragma once
#include <cstdint>

namespace stuntway {

/// Names a source on an AudioDevice. The generation makes an id of a destroyed source read as
/// unknown even when its slot is reused; a default id names nothing.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(SourceId, SourceId) = default;
};

}  // namespace stuntway
