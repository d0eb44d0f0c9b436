/*
 * Gives the coaster ride of an entering collider this object's path and duration, leaving a ride
 * that is already playing unchanged.
 */
#include "scenes/CoasterRideSetter.h"

#include "platform/anim/PathAnimation.h"
#include "track/RollerCosterTrigger.h"

namespace stuntway::game {

void CoasterRideSetter::OnTriggerEnter(Collider& other) {
    PathAnimation* ride = RollerCosterTrigger::RideOf(other);
    if (!ride || ride->IsPlaying()) return;
    ride->waypoints = waypoints;
    ride->waypointUps = ups;
    ride->duration = duration;
}

}  // namespace stuntway::game
