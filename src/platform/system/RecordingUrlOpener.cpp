/*
 * Keeps each address that passed the check in Open, in call order, and reports success.
 */
#include "platform/system/RecordingUrlOpener.h"

#include "platform/engine/Log.h"

namespace stuntway {

bool RecordingUrlOpener::Launch(const std::string& url) {
    Log().info("[url] headless, not opening {}", url);
    opened_.push_back(url);
    return true;
}

}  // namespace stuntway
