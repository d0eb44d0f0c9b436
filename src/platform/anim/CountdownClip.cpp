/*
 * Lays the steps end to end, gives each object a visibility and a scale track, and closes with one
 * event at the total length.
 */
#include "platform/anim/CountdownClip.h"

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
constexpr float kOvershoot = 1.15f;
}  // namespace

AnimationClip MakeCountdownClip(std::string name, const std::vector<SceneObject*>& steps, float stepSeconds) {
    // The negated test also catches NaN.
    if (!(stepSeconds > 0.0f)) {
        Log().warn("countdown clip '{}': step of {} s; using 1 s", name, stepSeconds);
        stepSeconds = 1.0f;
    }
    AnimationClip clip(std::move(name));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A null step still takes up its time, because starts come from the index.
        if (!steps[i]) continue;
        const float start = static_cast<float>(i) * stepSeconds;
        const float end = start + stepSeconds;
        std::vector<Keyframe<bool>> shown{{0.0f, i == 0}, {end, false}};
        // With 1 s steps, the second object is hidden at 0, shown at 1 and hidden at 2. Keyframes
        // sorts the keys, so this late push is fine.
        if (i > 0) shown.push_back({start, true});
        clip.AddActiveTrack(*steps[i], Keyframes<bool>(std::move(shown)));
        clip.AddScaleTrack(*steps[i], Keyframes<glm::vec3>{
                                          {start, glm::vec3(0.0f)},
                                          {start + 0.2f * stepSeconds, glm::vec3(kOvershoot)},
                                          {start + 0.35f * stepSeconds, glm::vec3(1.0f)},
                                          {start + 0.8f * stepSeconds, glm::vec3(1.0f)},
                                          {end, glm::vec3(0.0f)},
                                      });
    }
    const float length = static_cast<float>(steps.size()) * stepSeconds;
    clip.SetLength(length);
    clip.AddEvent(length);
    return clip;
}

}  // namespace stuntway
