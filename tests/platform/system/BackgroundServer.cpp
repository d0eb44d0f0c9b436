#include "BackgroundServer.h"

#include <cstdlib>

#include "support/ThreadWait.h"

namespace stuntway::testing {

BackgroundServer::BackgroundServer(httplib::Server& server)
    : server_(server), port_(server.bind_to_any_port("127.0.0.1")) {
    // Without a port no test could continue, so a failed bind ends the process.
    if (port_ <= 0) std::abort();
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

BackgroundServer::~BackgroundServer() {
    // A server that never came up has nothing to stop; stop() is harmless then and the join
    // below returns once listen gives up.
    (void)WaitUntil([this] { return server_.is_running(); });
    server_.stop();
    thread_.join();
}

std::string BackgroundServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace stuntway::testing
