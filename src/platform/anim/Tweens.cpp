/*
 * Builds the apply functions that turn eased progress into a number, vector, colour, scale or
 * place on a path, and hands them to the anim system. Custom() is the one point where a tween is
 * created and added; the other starters go through it, directly or by way of Between(). Tweens
 * that act on an object hold it by Ref and bind the handle to it, so the object may be destroyed
 * while the tween runs.
 */
#include "platform/anim/Tweens.h"

#include <cmath>
#include <memory>
#include <optional>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Facing.h"
#include "platform/anim/SplinePath.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

namespace {

// `from + (to - from)` need not round to `to`: the end value is returned as it is.
template <class T>
T Mix(T from, T to, float e) {
    // Progress beyond 0..1 is not clamped but extrapolates: from 0 to 10, an e of 1.1 gives 11.
    return e == 1.0f ? to : from + (to - from) * e;
}

template <class T>
TweenHandle Between(T from, T to, float duration, std::function<void(T)> setter) {
    // With an empty setter the tween still runs its time and has no effect on a value.
    return Tweens::Custom(duration, [from, to, setter = std::move(setter)](float e) {
        if (setter) setter(Mix(from, to, e));
    });
}

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Places `object` on a path given by three functions of the percentage.
template <class PositionAt, class DirectionAt, class UpAt>
Tween::Apply PathMover(SceneObject& object, PathTweenOptions options, PositionAt position,
                       DirectionAt direction, UpAt up) {
    const Ref<SceneObject> moved(object);
    // The sign is fixed when the tween is made: going from 1 to 0 gives -1, which turns the path's
    // tangent round to face the way the object moves. Equal ends count as forwards. Cycles that
    // run backwards keep the same sign, so the object then travels tail first.
    const float travel = options.to >= options.from ? 1.0f : -1.0f;
    return [moved, options, travel, position, direction, up](float e) {
        SceneObject* o = moved.Get();
        if (!o) return;
        const float at = Mix(options.from, options.to, e);
        const std::optional<glm::vec3> point = position(at);
        if (!point) return;
        if (options.faceAlongPath) {
            // direction(at) is dereferenced without a test because it draws on the same path or
            // curve as position(at), which has just given a value. A new caller must keep the two
            // in step.
            o->SetPositionAndRotation(*point, FacingRotation(travel * *direction(at), o->Up(), up(at)));
        } else {
            o->SetPosition(*point);
        }
    };
}

}  // namespace

TweenHandle Tweens::Custom(float duration, std::function<void(float)> apply) {
    AnimSystem* system = AnimSystem::Find();
    if (!system) {
        Log().error("tween not started: the engine has no anim system");
        return {};
    }
    return system->Add(std::make_shared<Tween>(duration, std::move(apply)));
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Between<float>(from, to, duration, std::move(setter));
}

TweenHandle Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
    return Custom(duration, [from, to, setter = std::move(setter)](float e) {
        // The difference is taken in double because it may not fit an int: from -2000000000 to
        // 2000000000 it is 4000000000. Going from 0 to 10, an e of 0.26 gives 2.6, which rounds to
        // 3.
        const double value = from + (static_cast<double>(to) - from) * e;
        if (setter) setter(static_cast<int>(std::lround(value)));
    });
}

TweenHandle Tweens::Vector(glm::vec3 from, glm::vec3 to, float duration,
                           std::function<void(glm::vec3)> setter) {
    return Between<glm::vec3>(from, to, duration, std::move(setter));
}

TweenHandle Tweens::Colour(glm::vec4 from, glm::vec4 to, float duration,
                           std::function<void(glm::vec4)> setter) {
    return Between<glm::vec4>(from, to, duration, std::move(setter));
}

TweenHandle Tweens::LocalScale(SceneObject& object, glm::vec3 to, float duration) {
    const Ref<SceneObject> scaled(object);
    return Custom(duration,
                  [scaled, to, from = std::optional<glm::vec3>()](float e) mutable {
                      SceneObject* o = scaled.Get();
                      if (!o) return;
                      // The start scale is read on the first apply and then kept in the mutable
                      // lambda, so later cycles begin from that same scale and not from where the
                      // last one ended.
                      if (!from) from = o->LocalScale();
                      o->SetLocalScale(Mix(*from, to, e));
                  })
        .BindTo(object);
}

TweenHandle Tweens::AlongPath(SceneObject& object, const SplinePath& path, float duration,
                              PathTweenOptions options) {
    // When this Ref comes back empty, both lookups give nullopt and PathMover leaves the object
    // where it is.
    const Ref<const SplinePath> followed(&path);
    auto position = [followed](float at) -> std::optional<glm::vec3> {
        if (const SplinePath* p = followed.Get()) return p->PositionAt(at);
        return std::nullopt;
    };
    auto direction = [followed](float at) -> std::optional<glm::vec3> {
        if (const SplinePath* p = followed.Get()) return p->DirectionAt(at);
        return std::nullopt;
    };
    auto up = [](float) { return kWorldUp; };
    return Custom(duration, PathMover(object, options, position, direction, up))
        .BindTo(object)
        .BindTo(path.Object());
}

TweenHandle Tweens::AlongCurve(SceneObject& object, PathCurve curve, float duration,
                               PathTweenOptions options) {
    // The three functions share one curve, so copying the apply function does not copy the control
    // points.
    const auto shared = std::make_shared<const PathCurve>(std::move(curve));
    auto position = [shared](float at) -> std::optional<glm::vec3> { return shared->Position(at); };
    auto direction = [shared](float at) -> std::optional<glm::vec3> { return shared->Direction(at); };
    auto up = [shared, ups = options.ups](float at) {
        // Blend() gives zero for an empty list, which is no usable up, hence the fallback. A list
        // that is not empty needs one entry per control point.
        return ups.empty() ? kWorldUp : shared->Blend(ups, at);
    };
    return Custom(duration, PathMover(object, options, position, direction, up)).BindTo(object);
}

}  // namespace stuntway
