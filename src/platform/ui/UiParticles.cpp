/*
 * Draws each particle of a running system as a tinted image, placed relative to the centre of the
 * rectangle.
 */
#include "platform/ui/UiParticles.h"

#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

void UiParticles::Paint(DrawList2D& list, const RectTransform& rect, float alpha) const {
    if (!source || !source->IsActiveAndEnabled()) return;
    const glm::vec2 centre = rect.ScreenRect().Center();
    const glm::vec2 pixelsPerMetre = rect.ScreenScale() * unitsPerMetre;
    for (const Particle& particle : source->Particles()) {
        // At 100 units per metre and a screen scale of 2, a particle at y = 0.5 lands 100 pixels
        // above the centre. Depth is ignored.
        const glm::vec2 at = centre + glm::vec2(particle.position.x, -particle.position.y) * pixelsPerMetre;
        const glm::vec2 size = glm::vec2(source->SizeOf(particle)) * pixelsPerMetre;
        ImageDraw draw;
        draw.sprite = sprite;
        // The image rectangle starts at its top-left corner, so half the size is taken off to
        // centre it.
        draw.rect = {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
        draw.color = source->ColorOf(particle) * TintWith(alpha);
        list.AddImage(draw);
    }
}

}  // namespace stuntway
