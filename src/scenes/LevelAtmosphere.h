#pragma once
// The air of the level being played: its sky, fog and ambient light, put in place when the
// level's environment is shown (after the game manager has set the mode's sky on its first frame).
#include <memory>

#include "core/GameSetting.h"
#include "platform/engine/Component.h"
#include "platform/render/RenderSettings.h"
#include "scenes/LevelLookStyle.h"

namespace stuntway::game {

struct GameplayArt;

class LevelAtmosphere final : public Component {
public:
    /// Makes the sky, fog and ambient light of `look` in `mode`.
    void Set(GameSetting mode, const ResolvedLook& look, const GameplayArt& art);

    void OnActivate() override;

    const std::shared_ptr<SkyMaterial>& Sky() const { return sky_; }
    const FogSettings& Fog() const { return fog_; }

private:
    std::shared_ptr<SkyMaterial> sky_;
    FogSettings fog_;
    glm::vec3 ambient_{0.38f, 0.42f, 0.5f};
};

}  // namespace stuntway::game
