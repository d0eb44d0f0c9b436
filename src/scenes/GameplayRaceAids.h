#pragma once
// The race aids of the gameplay scene: the translucent ghost of the best run, in the shape of
// the car the player drives, and the landing marker's disc.
#include "track/CarCatalog.h"

namespace stuntway::game {

/// The ghost car for car number `car` of `catalog` (nothing when there is no such car).
void BuildGhostCar(const CarCatalog& catalog, int car);

/// The landing marker with its disc in the road colour and in red.
void BuildLandingMarker();

}  // namespace stuntway::game
