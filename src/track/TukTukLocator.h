#pragma once
// Marks the three-wheeler of the future mode; it has no behaviour of its own.
#include "platform/engine/Component.h"

namespace stuntway::game {

class TukTukLocator : public Component {};

}  // namespace stuntway::game
