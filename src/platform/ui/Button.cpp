/*
 * Passes a click on to the listeners only while the widget is interactable.
 */
#include "platform/ui/Button.h"

namespace stuntway {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace stuntway
