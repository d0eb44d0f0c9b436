/*
 * Forwards each call to the tween through a weak pointer, so that a handle does not keep its tween
 * alive. Live() decides whether there is still a tween to act on, and the setters return the
 * handle itself so that calls chain.
 */
#include "platform/anim/TweenHandle.h"

namespace stuntway {

// The returned pointer holds the tween until the caller's call is over. Finished() also covers a
// destroyed owner, so such a tween counts as ended before its next step.
std::shared_ptr<Tween> TweenHandle::Live() const {
    auto tween = tween_.lock();
    return tween && !tween->Finished() ? tween : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Live()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Live()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int cycles, LoopMode mode) {
    if (auto t = Live()) t->SetLoops(cycles, mode);
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (auto t = Live()) t->SetRealTime(realTime);
    return *this;
}

TweenHandle& TweenHandle::BindTo(SceneObject& owner) {
    if (auto t = Live()) t->AddOwner(owner);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto t = Live()) t->OnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Live()) t->OnComplete(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = Live()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

}  // namespace stuntway
