#pragma once
// What the game manager needs to know of a player car: its car number (0..9). The player-vehicle
// component of the track layer implements it, so the core does not depend on the track layer.
namespace stuntway::game {

class PlayerVehicleIdentity {
public:
    virtual ~PlayerVehicleIdentity() = default;
    /// The car number, the same as DataManager::currentVehicle for the chosen car.
    virtual int VehicleId() const = 0;
};

}  // namespace stuntway::game
