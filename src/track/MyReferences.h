#pragma once
// Marks a level's AI start, destination and the holder its AI car is placed under. A level
// without a holder gets no AI car.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway::game {

class MyReferences : public Component {
public:
    Ref<SceneObject> destination;
    Ref<SceneObject> AI;
    Ref<SceneObject> aiSpawnPoint;
};

}  // namespace stuntway::game
