#pragma once
// HTTP downloads of outside content. Requests run off the main thread; their completion is
// delivered on the main thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stuntway {

/// Limits every transfer is held to, so a slow, endless or hostile server cannot stall the game
/// or fill its memory.
struct HttpSettings {
    std::chrono::milliseconds totalTimeout{30000};
    std::chrono::milliseconds connectTimeout{10000};
    /// A transfer slower than this many bytes a second for `lowSpeedTime` is abandoned.
    long lowSpeedBytesPerSecond = 256;
    std::chrono::seconds lowSpeedTime{10};
    /// The largest body accepted; counted as bytes arrive, whatever the server announces.
    std::size_t maxBodyBytes = 32u << 20;
    long maxRedirects = 3;
};

/// The outcome of one GET. On any failure `body` is empty and `error` says why.
struct HttpResponse {
    /// The final HTTP status, or 0 when no response arrived.
    long status = 0;
    std::vector<std::uint8_t> body;
    std::string error;

    /// True for a completed transfer with a 2xx status.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts a GET of `url` (http or https only). `done` runs on the main thread, once, unless
    /// the client is destroyed first, in which case it never runs.
    virtual void Get(std::string url, HttpCallback done) = 0;
};

}  // namespace stuntway
