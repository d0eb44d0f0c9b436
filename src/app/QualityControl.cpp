#include "app/QualityControl.h"

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/render/RenderSystem.h"

namespace stuntway::app {

namespace {
QualityLevel StoredAutoLevel(const StoredSettings& settings) {
    return QualityFromName(settings.GetString(game::kQualityAutoLevelKey)).value_or(kHighestQuality);
}
}  // namespace

QualityControl::QualityControl(RenderSystem& render, StoredSettings& settings,
                               std::optional<game::QualityChoice> forced, double budgetSeconds)
    : render_(render),
      settings_(settings),
      forced_(forced),
      // A machine that needed a lower level last time starts there: no seconds of slow frames
      // while the first race measures it again.
      governor_(StoredAutoLevel(settings), {.budgetSeconds = budgetSeconds}) {
    const game::QualityChoice choice = Choice();
    render_.SetQualityLevel(choice ? *choice : governor_.Level());
}

game::QualityChoice QualityControl::Choice() const { return forced_ ? *forced_ : game::StoredQualityChoice(settings_); }

void QualityControl::AfterFrame(double workSeconds, bool race, bool sceneChanged) {
    if (const game::QualityChoice choice = Choice()) {
        Apply(*choice);
        return;
    }
    // Only a drawing renderer has frame times worth judging; a headless run keeps its level.
    if (render_.Drawing()) {
        const QualityLevel before = governor_.Level();
        if (sceneChanged) governor_.Restart();
        governor_.OnFrame(workSeconds, race);
        if (governor_.Level() != before) {
            Log().info("[quality] race frames of {:.1f} ms: drawing at {} quality", governor_.LastSlowFrame() * 1000.0,
                       QualityName(governor_.Level()));
            settings_.SetString(game::kQualityAutoLevelKey, std::string(QualityName(governor_.Level())));
        }
    }
    Apply(governor_.Level());
}

void QualityControl::Apply(QualityLevel level) {
    if (level != render_.GetQualityLevel()) render_.SetQualityLevel(level);
}

}  // namespace stuntway::app
