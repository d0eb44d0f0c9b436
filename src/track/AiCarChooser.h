#pragma once
// The AI-car chooser as the level manager calls it at level set-up. The AI traffic component
// implements it; a level without one simply has no AI car.
namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class AiCarChooser {
public:
    virtual ~AiCarChooser() = default;
    /// Present mode: called on the chooser of the level object itself.
    virtual void SetRandomModernAICar() = 0;
    /// Post-apocalyptic mode: called on the level manager's own chooser with the level object.
    virtual void setRetroAICar(SceneObject& level) = 0;
    /// Future mode: called on the level manager's own chooser with the level object.
    virtual void setFutureAICar(SceneObject& level) = 0;
};

}  // namespace stuntway::game
