#pragma once
// The start-up scene "SplashScreen": the progress loader, the splash with its loading visual,
// the consent question with its own loader, the long-lived audio player and the plug-in and
// analytics start-up. The game's sounds are synthesised once per run, on a worker while the
// splash shows.
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace stuntway::game {

class SplashSceneBuilder : public SceneBuilder {
public:
    /// `synthesise`: the shared sound asset is still empty, so the scene has the clips made.
    explicit SplashSceneBuilder(bool synthesise) : synthesise_(synthesise) {}

    void Prepare(LoadProgress& progress) override;
    void Build(Scene& scene) override;

private:
    bool synthesise_;
};

/// For a run that goes straight into a level (`stuntway --level`) and so skips this scene: makes
/// the game's sounds and the long-lived audio player it would have made.
void MakeAudioPlayerWithoutStartUp(Engine& engine);

}  // namespace stuntway::game
