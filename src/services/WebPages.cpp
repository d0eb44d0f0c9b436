/*
 * Finds the engine's web-page system or, on first use, adds one and installs its opener at once,
 * because Open and Opener use the pointer without testing it.
 */
#include "services/WebPages.h"

#include "platform/system/ProcessUrlOpener.h"
#include "platform/system/RecordingUrlOpener.h"

namespace stuntway::game {

WebPages& WebPages::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<WebPages>()) return *existing;
    auto& pages = engine.AddSystem<WebPages>();
    if (engine.Config().headless) {
        pages.Install(std::make_unique<RecordingUrlOpener>());
    } else {
        pages.Install(std::make_unique<ProcessUrlOpener>());
    }
    return pages;
}

}  // namespace stuntway::game
