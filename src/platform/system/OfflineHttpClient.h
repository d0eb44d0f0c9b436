#pragma once
// The HTTP client of an --offline run: it sends nothing. Every GET fails with a response that
// says so, delivered on the main thread in the next frame like any other completion.
#include "platform/engine/MainThreadQueue.h"
#include "platform/system/HttpClient.h"

namespace stuntway {

class OfflineHttpClient final : public HttpClient {
public:
    /// `queue` must outlive the client.
    explicit OfflineHttpClient(MainThreadQueue& queue) : queue_(queue) {}

    void Get(std::string url, HttpCallback done) override;

private:
    MainThreadQueue& queue_;
};

}  // namespace stuntway
