/*
 * Looks up both components once, on the first frame, then copies pitch and volume every late
 * frame; a car lacking either component is left alone.
 */
#include "track/CarEngineSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace stuntway::game {

void CarEngineSound::OnFirstFrame() {
    car_ = Object().GetComponent<CarController>();
    source_ = Object().GetComponent<AudioSource>();
}

void CarEngineSound::OnLateFrame() {
    if (!car_ || !source_) return;
    source_->SetPitch(car_->EnginePitch());
    source_->SetVolume(car_->EngineVolume());
}

}  // namespace stuntway::game
