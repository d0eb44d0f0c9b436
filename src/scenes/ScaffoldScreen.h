#pragma once
// A stand-in screen: the scene's title and one or more buttons onward, so the chain of scenes
// can be walked before the screen's own controllers exist.
#include <functional>
#include <string>
#include <vector>

namespace stuntway::game {

struct OnwardButton {
    std::string label;
    std::function<void()> onClick;
};

void BuildScaffoldScreen(const std::string& title, std::vector<OnwardButton> buttons);

/// Loads `scene` behind the loading screen.
std::function<void()> ThroughLoadingScreen(std::string scene);

}  // namespace stuntway::game
