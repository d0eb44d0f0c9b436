#pragma once
// Runs an httplib server on the loopback on a thread of its own for the length of a test.
#include <string>
#include <thread>

#include <httplib.h>

namespace stuntway::testing {

class BackgroundServer {
public:
    /// Binds `server` to a free port on 127.0.0.1 and starts serving; `server` must outlive this.
    explicit BackgroundServer(httplib::Server& server);
    /// Stops the server once it is really running: a stop that came before the serving thread
    /// began would be lost, and joining would then wait for ever.
    ~BackgroundServer();
    BackgroundServer(const BackgroundServer&) = delete;
    BackgroundServer& operator=(const BackgroundServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    httplib::Server& server_;
    int port_;
    std::thread thread_;
};

}  // namespace stuntway::testing
