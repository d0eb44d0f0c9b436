#pragma once
// A stand-alone play list on one audio source, stepped by two keys or by bound buttons; shows
// the current clip's name when it has a text. Escape quits. It does not use the AudioManager.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class AudioSource;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class SimpleMusicPlayer : public Component {
public:
    Key nextKey = Key::Up;
    Key prevKey = Key::Down;
    /// Optional.
    Ref<Text> displayText;
    /// When not set, the audio source on the same object is taken on the first frame.
    Ref<AudioSource> audioSource;
    /// Entries may be empty.
    std::vector<ClipPtr> list;

    void Next();
    void Prev();
    void Play() { Play(index); }
    void Play(int i);
    void Stop();
    void DisplayTitle();

    int Index() const { return index; }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Step(int by);

    int index = 0;
};

}  // namespace stuntway::game
