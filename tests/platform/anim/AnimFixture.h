#pragma once
// A headless engine with the anim system, stepped frame by frame (1/60 s a frame).
#include <string>

#include "platform/anim/AnimSystem.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {

class AnimFixture : public EngineFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AnimFixture() : anim_(engine().AddSystem<AnimSystem>()) {}

    AnimSystem& Anim() { return anim_; }

private:
    AnimSystem& anim_;
};

}  // namespace stuntway::testing
