#pragma once
// Draws a particle system's particles inside an interface rectangle, over the menus rather than
// in the 3D scene (a burst of coins over a chest). The system simulates in its own local space
// (set worldSpace and inScene off); one metre of it is `unitsPerMetre` canvas units, measured
// from the rectangle's centre, with +y up.
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

class UiParticles : public UiVisual {
public:
    Ref<ParticleSystem> source;
    /// nullptr draws squares.
    SpritePtr sprite;
    float unitsPerMetre = 100.0f;

    UiParticles() { raycastTarget = false; }
    void Paint(DrawList2D& list, const RectTransform& rect, float alpha) const override;
};

}  // namespace stuntway
