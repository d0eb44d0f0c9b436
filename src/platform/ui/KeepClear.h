#pragma once
// Marks an object drawn over the game's own interface that the interface must stay clear of (an
// advert banner): the layout audit reports every text or pressable widget of the game that lies
// under it, where a plain opaque image would only hide them.
#include "platform/engine/Component.h"

namespace stuntway {

class KeepClear : public Component {};

}  // namespace stuntway
