#pragma once
// A fresh headless engine per test, stepped frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/ThreadWait.h"

namespace stuntway::testing {

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(EngineConfig config = {}) : engine_(std::make_unique<Engine>(std::move(config))) {}

    Engine& engine() { return *engine_; }
    SceneObject& Make(std::string name, SceneObject* parent = nullptr) {
        return SceneObject::Create(std::move(name), parent);
    }
    void RunFrames(int n) { engine_->RunFrames(n); }
    void RunFor(double seconds) { engine_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000) {
        return engine_->RunUntil(done, maxFrames);
    }
    /// Runs frames until `done` holds where it waits on work of another thread (a windowed
    /// scene load): bounded by the wall clock, since no number of frames is sure to be enough.
    bool RunUntilWithin(const std::function<bool()>& done, std::chrono::steady_clock::duration ceiling = kThreadCeiling) {
        const auto deadline = std::chrono::steady_clock::now() + ceiling;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            engine_->RunFrame();
        }
        return true;
    }

    // Built before a derived fixture's constructor body runs and destroyed after its members, so
    // those may use the engine throughout.
    std::unique_ptr<Engine> engine_;
};

}  // namespace stuntway::testing
