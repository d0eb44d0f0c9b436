/*
 * Builds and sorts the clips off the main thread, so only two struct assignments are left for the
 * continuation.
 */
#include "services/SoundSynthesis.h"

#include <utility>

#include "platform/audio/Synthesiser.h"
#include "platform/engine/MainThreadQueue.h"
#include "services/SoundAssetsManager.h"
#include "services/StuntSounds.h"
#include "services/SynthesisedSounds.h"

namespace stuntway::game {

void SoundSynthesis::Start(std::shared_ptr<SoundAssetsManager> sounds, std::shared_ptr<StuntSounds> stunts) {
    // Created on the first call and reused by later ones.
    if (!work_) work_ = std::make_unique<BackgroundWork>(MainThreadQueue::Main());
    work_->Run([sounds = std::move(sounds), stunts = std::move(stunts)]() -> BackgroundWork::Continuation {
        const auto clips = Synthesiser().BuildAll();
        auto made = std::make_shared<std::pair<SoundAssetsManager, StuntSounds>>(SoundAssetsFrom(clips),
                                                                                 StuntSoundsFrom(clips));
        // Writes into the structs the pointers share, so holders of the same asset see the clips.
        // Both sets are replaced whole, empty slots included.
        return [sounds, stunts, made] {
            *sounds = made->first;
            *stunts = made->second;
        };
    });
}

}  // namespace stuntway::game
