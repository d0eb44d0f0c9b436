/*
 * Keeps the bookkeeping of sound sources and leaves the sound itself to the On... and ...Of hooks.
 * Callers hold an id made of a slot index and a generation; each operation passes it through
 * Find(), then checks its values, stores any setting in the slot and calls a hook with the bare
 * index. The hooks thus run after the new setting is in place. Slots are reused through a free
 * list, and the generation tells a slot's present source from earlier ones.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Settings() returns a reference, so the answer for an id without a source has to outlive the
// call.
const SourceSettings kNoSettings{};
}

SourceId AudioDevice::CreateSource() {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.settings = SourceSettings{};
    // On failure the slot goes to the free list, even one just appended, so the next attempt
    // reuses it. Its generation and the live count stay as they were.
    if (!OnCreate(index)) {
        freeSlots_.push_back(index);
        Log().warn("audio: {} has no voice left for a new source", Name());
        return SourceId{};
    }
    slot.live = true;
    // Generation 0 is reserved for "no source", so wrap past it.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    ++liveSources_;
    return SourceId{index, slot.generation};
}

void AudioDevice::DestroySource(SourceId id) {
    const auto index = Find(id, "DestroySource");
    if (!index) return;
    auto& slot = slots_[*index];
    // The hooks run while the slot is still live and holds its settings; only then is it cleared
    // and offered for reuse.
    OnStop(*index);
    OnDestroy(*index);
    slot.live = false;
    slot.settings = SourceSettings{};
    freeSlots_.push_back(*index);
    --liveSources_;
}

bool AudioDevice::IsValid(SourceId id) const {
    // The index is tested before it is used. If slot 3 is destroyed at generation 1 and created
    // again as generation 2, the old id {3, 1} fails the last test although the slot is live.
    return id && id.index < slots_.size() && slots_[id.index].live &&
           slots_[id.index].generation == id.generation;
}

std::optional<std::uint32_t> AudioDevice::Find(SourceId id, const char* operation) const {
    if (IsValid(id)) return id.index;
    // A default id is what a failed CreateSource returned; its caller has been told already.
    if (id) Log().error("audio: {} on a source that does not exist (stale id {})", operation, id.index);
    return std::nullopt;
}

void AudioDevice::SetClip(SourceId id, ClipPtr clip) {
    const auto index = Find(id, "SetClip");
    if (!index) return;
    auto& settings = slots_[*index].settings;
    // Setting the clip it already has leaves the source playing undisturbed.
    if (settings.clip == clip) return;
    // The old clip is stopped while the settings still name it. A null clip may be set; Play()
    // then does nothing.
    OnStop(*index);
    settings.clip = std::move(clip);
    OnClipChanged(*index);
}

void AudioDevice::SetVolume(SourceId id, float volume) {
    const auto index = Find(id, "SetVolume");
    if (!index) return;
    // NaN has to be caught here because std::clamp would let it through: its comparisons with the
    // limits are both false. Infinities need no such test, as they clamp to a limit.
    if (std::isnan(volume)) {
        Log().error("audio: SetVolume with a value that is not a number");
        return;
    }
    slots_[*index].settings.volume = std::clamp(volume, 0.0f, 1.0f);
    OnGainOrPitchChanged(*index);
}

void AudioDevice::SetLoop(SourceId id, bool loop) {
    const auto index = Find(id, "SetLoop");
    if (!index) return;
    slots_[*index].settings.loop = loop;
    OnLoopChanged(*index);
}

void AudioDevice::SetPitch(SourceId id, float pitch) {
    const auto index = Find(id, "SetPitch");
    if (!index) return;
    if (std::isnan(pitch)) {
        Log().error("audio: SetPitch with a value that is not a number");
        return;
    }
    slots_[*index].settings.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    OnGainOrPitchChanged(*index);
}

const SourceSettings& AudioDevice::Settings(SourceId id) const {
    const auto index = Find(id, "Settings");
    return !index ? kNoSettings : slots_[*index].settings;
}

void AudioDevice::Play(SourceId id) {
    const auto index = Find(id, "Play");
    // Playing a source that has no clip is ignored without a log entry.
    if (!index || !slots_[*index].settings.clip) return;
    OnPlay(*index);
}

void AudioDevice::Stop(SourceId id) {
    const auto index = Find(id, "Stop");
    if (index) OnStop(*index);
}

void AudioDevice::Pause(SourceId id) {
    const auto index = Find(id, "Pause");
    if (index) OnPause(*index);
}

bool AudioDevice::IsPlaying(SourceId id) const {
    const auto index = Find(id, "IsPlaying");
    // An id without a source reads as not playing, and the playback state is then not asked for.
    return index && PlaybackOf(*index) == Playback::Playing;
}

bool AudioDevice::IsPaused(SourceId id) const {
    const auto index = Find(id, "IsPaused");
    return index && PlaybackOf(*index) == Playback::Paused;
}

double AudioDevice::Position(SourceId id) const {
    const auto index = Find(id, "Position");
    return !index ? 0.0 : PositionOf(*index);
}

void AudioDevice::PlayOneShot(SourceId id, ClipPtr clip, float volumeScale) {
    const auto index = Find(id, "PlayOneShot");
    if (!index) return;
    if (!clip) {
        Log().error("audio: PlayOneShot without a clip");
        return;
    }
    if (std::isnan(volumeScale)) {
        Log().error("audio: PlayOneShot of '{}' with a volume scale that is not a number", clip->Name());
        return;
    }
    // The clip and its scale go straight to the hook; the source's own clip and volume settings
    // are not touched. A scale of 1.5 is passed on as 1.
    OnOneShot(*index, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f));
}

int AudioDevice::OneShotCount(SourceId id) const {
    const auto index = Find(id, "OneShotCount");
    return !index ? 0 : OneShotsOf(*index);
}

}  // namespace stuntway
