/*
 * Shows the nitro flame while the car boosts and throws spark bursts from wall contacts, with
 * sinceSparks_ advanced per frame and reset per burst to space them out.
 */
#include "scenes/CarEffects.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

namespace stuntway::game {

CarController* CarEffects::Controller() {
    // Looked up on first use and again if the reference has become empty.
    if (!controller_) controller_ = Object().GetComponent<CarController>();
    return controller_.Get();
}

void CarEffects::OnFrame() {
    sinceSparks_ += Time::Delta();
    CarController* car = Controller();
    if (nitroFlame) nitroFlame->SetActive(car && car->Boosting());
}

void CarEffects::OnCollisionStay(Collision& collision) {
    CarController* car = Controller();
    if (!sparks || !car || car->SpeedKmh() < kSparkSpeedKmh || sinceSparks_ < kSparkInterval) return;
    for (const ContactPoint& contact : collision.contacts) {
        // 0.6 is a normal about 53 degrees off vertical; the absolute value makes its sign
        // irrelevant.
        if (std::abs(contact.normal.y) > kWallNormalY) continue;
        sparks->Object().SetPosition(contact.point);
        sparks->Emit(kSparksPerHit);
        sinceSparks_ = 0.0f;
        return;
    }
}

}  // namespace stuntway::game
