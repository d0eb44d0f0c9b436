/*
 * Wraps the general button maker so that a click first sounds through the menu and then runs the
 * given action.
 */
#include "scenes/MainMenuButton.h"

#include "menus/MainMenu.h"

namespace stuntway::game {

// `onClick` is called unchecked, so it must hold a callable.
Button& MakeMainMenuButton(const char* name, SceneObject& parent, const ui::Place& place, const char* label,
                           std::function<void()> onClick, Ref<MainMenu> menu, ui::ButtonStyle style) {
    return ui::MakeButton(
        name, parent, place, label,
        [menu, onClick = std::move(onClick)] {
            if (menu) menu->ClickSound();
            // Runs even when the menu is gone; actions that need the menu test their own Ref.
            onClick();
        },
        style, ThemeId::Present);
}

}  // namespace stuntway::game
