// Which level the renderer draws at: the run's flag over the stored choice, a stored change
// taking effect at the next frame, and an automatic choice starting where the last run settled.
#include <gtest/gtest.h>

#include "app/QualityControl.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace stuntway::app {
namespace {

struct ControlCase {
    const char* stored;      // the stored choice; nullptr: none
    const char* storedAuto;  // where the last automatic run settled; nullptr: none
    std::optional<game::QualityChoice> forced;
    QualityLevel drawn;
};

TEST(QualityControlTest, TheFlagWinsOverTheStoredChoiceWhichWinsOverTheAutomaticStart) {
    const ControlCase cases[] = {
        {nullptr, nullptr, std::nullopt, QualityLevel::High},  // a first run: the game as designed
        {"low", nullptr, std::nullopt, QualityLevel::Low},
        {"medium", "low", std::nullopt, QualityLevel::Medium},
        {"auto", "low", std::nullopt, QualityLevel::Low},
        {"ultra", "medium", std::nullopt, QualityLevel::Medium},  // an unreadable choice is automatic
        {"low", nullptr, game::QualityChoice{QualityLevel::High}, QualityLevel::High},
        {"high", "low", game::QualityChoice{}, QualityLevel::Low},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "-") << " / " << (c.storedAuto ? c.storedAuto : "-"));
        Engine engine;
        auto& render = engine.AddSystem<RenderSystem>(nullptr);
        if (c.stored) engine.Settings().SetString(game::kQualityKey, c.stored);
        if (c.storedAuto) engine.Settings().SetString(game::kQualityAutoLevelKey, c.storedAuto);
        QualityControl control(render, engine.Settings(), c.forced, 0.015);
        EXPECT_EQ(render.GetQualityLevel(), c.drawn) << "before the first scene is built";
        control.AfterFrame(0.5, true, false);
        EXPECT_EQ(render.GetQualityLevel(), c.drawn) << "a headless run measures nothing";
    }
}

TEST(QualityControlTest, AChoiceMadeOnTheSettingsPageDrawsFromTheNextFrame) {
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    QualityControl control(render, engine.Settings(), std::nullopt, 0.015);
    engine.Settings().SetString(game::kQualityKey, "medium");
    control.AfterFrame(0.01, false, false);
    EXPECT_EQ(render.GetQualityLevel(), QualityLevel::Medium);
    engine.Settings().SetString(game::kQualityKey, "auto");
    control.AfterFrame(0.01, false, false);
    EXPECT_EQ(render.GetQualityLevel(), QualityLevel::High) << "back to automatic: its own level";
}

}  // namespace
}  // namespace stuntway::app
