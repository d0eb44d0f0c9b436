#include "platform/system/UrlOpener.h"

#include "platform/engine/Log.h"
#include "platform/system/WebAddress.h"

namespace stuntway {

bool UrlOpener::Open(std::string_view url) {
    if (auto problem = WebAddressProblem(url); !problem.empty()) {
        // The address may be hostile: log its length, not its bytes.
        Log().warn("[url] refused an address of {} bytes: {}", url.size(), problem);
        return false;
    }
    return Launch(std::string(url));
}

}  // namespace stuntway
