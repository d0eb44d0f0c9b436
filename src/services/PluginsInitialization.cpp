/*
 * Raises the same flag as OnFirstFrame, so whichever runs first allows advert requests.
 */
#include "services/PluginsInitialization.h"

#include "platform/engine/Log.h"

namespace stuntway::game {

void PluginsInitialization::InitializationHandler() {
    isPluginInitialized = true;
    Log().info("Plugins Initialized Successfully.....!!!");
}

}  // namespace stuntway::game
