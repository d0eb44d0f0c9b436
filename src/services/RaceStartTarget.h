#pragma once
// What the countdown animation's end hands the race to: the HUD implements it. Kept here so
// the interface effects need not know the HUD.
namespace stuntway::game {

class RaceStartTarget {
public:
    virtual ~RaceStartTarget() = default;
    /// Hands control to the player and starts the level.
    virtual void startTheGame() = 0;
};

}  // namespace stuntway::game
