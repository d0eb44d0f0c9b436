#pragma once
// Makes the game's sounds on a worker thread and puts them into the shared sound asset when
// they are done, so the start-up scene draws its first picture at once instead of after the
// synthesis. In a headless run they arrive in the next frame's drain of the main-thread queue,
// whatever the machine's speed. Until then every slot is empty and plays nothing.
#include <memory>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Component.h"

namespace stuntway::game {

struct SoundAssetsManager;
struct StuntSounds;

class SoundSynthesis : public Component {
public:
    /// Starts making the sounds; they go into `sounds` and `stunts` (kept alive by the work) when
    /// done.
    void Start(std::shared_ptr<SoundAssetsManager> sounds, std::shared_ptr<StuntSounds> stunts);

private:
    /// Ends with the component: a synthesis still running is waited for and its result dropped.
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace stuntway::game
