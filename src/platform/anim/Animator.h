#pragma once
// Plays clips on an object tree in scaled time (nothing moves at time scale 0). Bool parameters
// drive a small transition table: when a parameter takes the value of a transition, that
// transition's clip plays from its start. With playOnEnable the default clip plays from its
// start whenever the animator becomes active and enabled, so enabling it starts the clip (in
// that frame's animation step, so clips added after the component still count). A clip's
// clock starts in the frame after it began to play, like a tween's. A clip event fires once
// per pass over its time, after the tracks have been applied.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimationClip.h"

namespace stuntway {

class Animator : public AnimatedComponent {
public:
    bool playOnEnable = true;
    /// Played on enable; when empty, the first clip added.
    std::string defaultClip;

    /// Stores the clip; the reference stays valid for the animator's life.
    AnimationClip& AddClip(AnimationClip clip);
    AnimationClip* FindClip(std::string_view name);
    void AddTransition(std::string parameter, std::string clip, bool whenValue = true);

    void SetBool(std::string_view name, bool value);
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const;

    /// Plays a clip from its start, applying its first pose at once; an unknown name is
    /// logged and changes nothing.
    void Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    const AnimationClip* CurrentClip() const { return current_; }
    float ClipTime() const { return static_cast<float>(time_); }

    void OnActivate() override;
    void Animate(double scaledDelta, double realDelta) override;

private:
    struct Transition {
        std::string parameter;
        std::string clip;
        bool whenValue;
    };

    void FireEvents(double after, double upTo);

    std::deque<AnimationClip> clips_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool, std::less<>> bools_;
    AnimationClip* current_ = nullptr;  // one of clips_
    double time_ = 0.0;
    double cursor_ = 0.0;  // clip time up to which events have fired
    bool playing_ = false;
    bool fresh_ = false;            // began to play since the last step
    bool startDefaultDue_ = false;  // enabled since the last step
    std::uint64_t run_ = 0;         // counts Play calls, so an event that restarts the clip ends the pass
};

}  // namespace stuntway
