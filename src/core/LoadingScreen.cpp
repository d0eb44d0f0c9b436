/*
 * Covers a scene change: LoadScene shows the panel, and a routine then runs the load and hides the
 * panel when it ends. Instance finds or makes the screen that callers share.
 */
#include "core/LoadingScreen.h"

#include "core/SceneLoadRoutine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

namespace {
SceneObject* Panel(const SceneObject& screen) {
    return screen.Child(0);
}
}  // namespace

LoadingScreen* LoadingScreen::Instance() {
    if (_instance) return _instance.Get();
    if (auto* found = FindObjectOfType<LoadingScreen>()) {
        _instance = found;
        return found;
    }
    SceneObject* made = PrefabRegistry::Main().Instantiate(kPrefabName);
    if (!made) return nullptr;
    _instance = made->GetComponent<LoadingScreen>();
    return _instance.Get();
}

void LoadingScreen::OnCreate() {
    // The screen must outlive the scene it was called from, or its routine could not hide the
    // panel afterwards.
    Object().MarkPersistent();
}

void LoadingScreen::LoadScene(std::string_view name) {
    if (auto* panel = Panel(Object())) panel->SetActive(true);
    // The scene manager keeps only the newest load; a bar still following an older one would
    // pull against it.
    StopRoutine(loading_);
    // The name is copied into a string because the routine runs on after the caller's view may
    // have ended.
    loading_ = StartRoutine(LoadAndHide(std::string(name)));
}

Routine LoadingScreen::LoadAndHide(std::string name) {
    co_await LoadSceneBehindBar(std::move(name), loadingImage);
    if (auto* panel = Panel(Object())) panel->SetActive(false);
}

}  // namespace stuntway::game
