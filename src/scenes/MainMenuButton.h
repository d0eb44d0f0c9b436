#pragma once
// A button of the main menu's panels (the menu itself, its settings and quit questions, the
// daily-reward screen): it clicks with the menu's sound, then does what it is for.
#include <functional>

#include "platform/engine/Ref.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

class MainMenu;

Button& MakeMainMenuButton(const char* name, SceneObject& parent, const ui::Place& place, const char* label,
                           std::function<void()> onClick, Ref<MainMenu> menu,
                           ui::ButtonStyle style = ui::ButtonStyle::Main);

}  // namespace stuntway::game
