#pragma once
// A wall clock that tests set and move by hand.
#include <cmath>

#include "platform/system/WallClock.h"

namespace stuntway::testing {

class ManualClock final : public WallClock {
public:
    explicit ManualClock(LocalTicks now = TicksAt({2026, 3, 14}, 9 * 3600)) : now_(now) {}
    LocalTicks Now() const override { return now_; }
    void Set(LocalTicks now) { now_ = now; }
    void Advance(double seconds) { now_ += std::llround(seconds * kTicksPerSecond); }

private:
    LocalTicks now_;
};

}  // namespace stuntway::testing
