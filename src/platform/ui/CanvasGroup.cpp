/*
 * Climbs from the object to the root and stops at the first enabled group that locks it; an
 * interactable group nearer the object does not lift a lock further up.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

namespace stuntway {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

}  // namespace stuntway
