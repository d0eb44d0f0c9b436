/*
 * Construction alone hands each component to the anim system found then.
 */
#include "platform/anim/AnimatedComponent.h"

#include "platform/anim/AnimSystem.h"

namespace stuntway {

AnimatedComponent::AnimatedComponent() {
    if (AnimSystem* system = AnimSystem::Find()) system->Register(*this);
}

}  // namespace stuntway
