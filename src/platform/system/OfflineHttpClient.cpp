/*
 * Fails each GET by posting an error response to the queue instead of calling `done` inside Get.
 */
#include "platform/system/OfflineHttpClient.h"

#include <utility>

namespace stuntway {

void OfflineHttpClient::Get(std::string url, HttpCallback done) {
    queue_.Post([url = std::move(url), done = std::move(done)] {
        done(HttpResponse{.status = 0, .body = {}, .error = "offline: no request made for " + url});
    });
}

}  // namespace stuntway
