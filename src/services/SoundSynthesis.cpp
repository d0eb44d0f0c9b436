#include "services/SoundSynthesis.h"

#include <utility>

#include "platform/audio/Synthesiser.h"
#include "platform/engine/MainThreadQueue.h"
#include "services/SoundAssetsManager.h"
#include "services/SynthesisedSounds.h"

namespace stuntway::game {

void SoundSynthesis::Start(std::shared_ptr<SoundAssetsManager> target) {
    if (!work_) work_ = std::make_unique<BackgroundWork>(MainThreadQueue::Main());
    work_->Run([target = std::move(target)]() -> BackgroundWork::Continuation {
        auto sounds = std::make_shared<SoundAssetsManager>(SoundAssetsFrom(Synthesiser().BuildAll()));
        return [target, sounds] { *target = *sounds; };
    });
}

}  // namespace stuntway::game
