/*
 * Plays the web server's part to test the HTTP client against arbitrary reply bytes.
 * FetchHttpResponse hands the input to RawServer, has the client request a file from it, waits for
 * the result and aborts if that result is inconsistent. The server answers from its own thread, so
 * a mutex guards the reply bytes. Server, queue and client are built on the first call and reused
 * by later ones.
 */
#include "HttpResponseTarget.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/engine/MainThreadQueue.h"
#include "platform/system/CurlHttpClient.h"

namespace stuntway::fuzz {

namespace {

using namespace std::chrono_literals;

constexpr HttpSettings kSettings{.totalTimeout = 1000ms, .connectTimeout = 500ms, .maxBodyBytes = 4096};

// A listening socket on the loopback that answers every connection with the current reply and
// closes it. It lives for the whole process, as fuzzing does.
class RawServer {
public:
    RawServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, so the kernel picks a free one; getsockname has to
        // follow bind to learn which.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int Port() const { return port_; }
    void SetReply(std::vector<std::uint8_t> reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }

private:
    void Serve() {
        for (;;) {
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            ReadRequest(connection);
            std::vector<std::uint8_t> reply;
            {
                // Copied out so that the lock is not held during a slow send, which would block
                // SetReply.
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            for (std::size_t sent = 0; sent < reply.size();) {
                // send may take only part of the data. MSG_NOSIGNAL turns a client that hung up
                // early into a failed send instead of a SIGPIPE that would end the process.
                ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(connection);
        }
    }

    // Reads up to the blank line that ends the request head, so closing does not reset it.
    static void ReadRequest(int connection) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            head.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::uint8_t> reply_;
};

}  // namespace

int FetchHttpResponse(const std::uint8_t* data, std::size_t size) {
    static RawServer server;
    // Declared before the client that is given it: statics are destroyed in reverse order, so the
    // client goes first.
    static MainThreadQueue queue;
    static CurlHttpClient client(queue, kSettings);
    server.SetReply({data, data + size});
    std::optional<HttpResponse> received;
    client.Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/bundle.zip",
               [&received](HttpResponse response) { received = std::move(response); });
    // The callback writes to a local variable, so it has to have run before this function returns.
    client.WaitUntilIdle();
    queue.Drain();
    if (!received) std::abort();
    if (received->Ok()) {
        if (received->status < 200 || received->status >= 300) std::abort();
        // With the cap at 4096, a body of 4096 bytes passes and one of 4097 aborts.
        if (received->body.size() > kSettings.maxBodyBytes) std::abort();
    } else if (!received->body.empty() || received->error.empty()) {
        std::abort();
    }
    return 0;
}

}  // namespace stuntway::fuzz
