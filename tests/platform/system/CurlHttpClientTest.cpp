/*
 * Checks the HTTP client against a real server on the loopback whose routes succeed, redirect,
 * fail, send without end or send very slowly. A request runs on the client's own thread, its
 * completion is put on a MainThreadQueue, and the test's thread runs it by draining that queue.
 * Tests therefore wait for the client to be idle before they drain, which keeps them free of
 * timing guesses. Failures are listed in a table of route, settings and expected error, and
 * redirect rules and shutdown have tests of their own.
 */
#include <condition_variable>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "BackgroundServer.h"
#include "TestFiles.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/system/CurlHttpClient.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// A local server with one route per kind of misbehaviour.
class TestServer {
public:
    explicit TestServer(std::string fileUrl) {
        server_.Get("/ok", [](const auto&, auto& res) { res.set_content("hello picture", "image/png"); });
        server_.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
        // Each hop redirects to the next lower number and hop 0 to /ok, so /hop/2 takes three
        // redirects (1, 0, /ok) and /hop/3 takes four.
        server_.Get(R"(/hop/(\d+))", [](const auto& req, auto& res) {
            int left = std::stoi(req.matches[1]);
            res.set_redirect(left == 0 ? "/ok" : "/hop/" + std::to_string(left - 1));
        });
        server_.Get("/to-file", [fileUrl](const auto&, auto& res) { res.set_redirect(fileUrl); });
        // The body is chunked and so announces no length: the client can find it too large only by
        // counting what arrives.
        server_.Get("/endless", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("application/zip", [this](std::size_t, auto& sink) {
                std::string block(std::size_t{64} << 10, 'z');
                return !stopping_ && sink.write(block.data(), block.size());
            });
        });
        // One byte a second: the server paces itself on the wall clock, as a slow peer would.
        server_.Get("/drip", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("application/zip", [this](std::size_t, auto& sink) {
                // The first byte goes out at once, so a client has the 200 status before the
                // slowness begins.
                if (stopping_ || !sink.write("d", 1)) return false;
                std::unique_lock lock(mutex_);
                // wait_for returns true when stopping_ is set, which ends the body; after a quiet
                // second it returns false and the next byte follows.
                return !stop_.wait_for(lock, 1s, [this] { return stopping_.load(); });
            });
        });
        // Serving starts only after the last route is registered, so no request can meet a
        // half-filled table.
        running_.emplace(server_);
    }

    // Wakes the drips before the server waits for its handlers.
    ~TestServer() {
        {
            // The flag is set under the mutex so that a drip cannot check it, miss the
            // notification and then sleep out its full second.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
    }

    std::string Url(const std::string& path) const { return running_->Url(path); }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::condition_variable stop_;
    std::atomic<bool> stopping_{false};
    // Declared last and so destroyed first: its destructor stops the server and joins the thread
    // while the mutex, condition and flag used by the handlers still exist.
    std::optional<testing::BackgroundServer> running_;
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() { testing::WriteFile(secret_, "secret"); }

    // Runs one GET to completion and returns what reached the main thread.
    std::optional<HttpResponse> Fetch(const std::string& url, HttpSettings settings) {
        std::optional<HttpResponse> received;
        CurlHttpClient client(queue_, settings);
        client.Get(url, [&received](HttpResponse response) { received = std::move(response); });
        // Waiting first makes sure that the completion is queued, so one drain delivers it while
        // both the client and the captured local are still alive.
        client.WaitUntilIdle();
        EXPECT_FALSE(received) << "the completion ran off the main thread's drain";
        queue_.Drain();
        return received;
    }

    testing::TempDir folder_;
    // The order of these members matters: the folder must exist before this path is built from it,
    // and server_ takes the path for its /to-file route.
    std::filesystem::path secret_ = folder_.path() / "secret.txt";
    TestServer server_{"file://" + secret_.string()};
    MainThreadQueue queue_;
};

constexpr HttpSettings kQuick{.totalTimeout = 2000ms, .connectTimeout = 1000ms};

TEST_F(CurlHttpClientTest, DeliversABodyOnTheMainThread) {
    auto response = Fetch(server_.Url("/ok"), kQuick);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Ok()) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(std::string(response->body.begin(), response->body.end()), "hello picture");
}

TEST_F(CurlHttpClientTest, FollowsUpToThreeRedirects) {
    auto response = Fetch(server_.Url("/hop/2"), kQuick);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Ok()) << response->error;
    EXPECT_EQ(std::string(response->body.begin(), response->body.end()), "hello picture");
}

// The error is a fragment to look for in the message, not the whole text. The label also becomes
// part of the test's name, so it must be unique and use only letters, digits and underscores.
struct FailingFetch {
    const char* label;
    std::string path;
    HttpSettings settings;
    const char* error;
    long status = 0;
};

// GoogleTest finds this overload through the argument's type and prints the label in place of the
// struct's raw bytes.
void PrintTo(const FailingFetch& fetch, std::ostream* out) {
    *out << fetch.label;
}

// The status is that of the last response received, so transfers that break off midway still show
// 200 and refused redirects show 302. The body limit is 200 * 1024 = 204800 bytes, which the
// fourth 64 KiB block exceeds. The two drip rows differ in what ends them: the first runs out of
// total time after one second, while the second has ten seconds but falls below 100 bytes a
// second.
const FailingFetch kFailures[] = {
    {"not_found", "/missing", kQuick, "HTTP status 404", 404},
    {"endless_body",
     "/endless",
     {.totalTimeout = 2000ms, .maxBodyBytes = std::size_t{200} << 10},
     "larger than 204800 bytes",
     200},
    {"redirect_loop", "/loop", kQuick, "redirects", 302},
    {"four_redirects", "/hop/3", kQuick, "redirects", 302},
    {"redirect_to_file", "/to-file", kQuick, "file", 302},
    {"drip_past_the_timeout", "/drip", {.totalTimeout = 1000ms}, "timed out", 200},
    {"drip_below_the_speed_limit",
     "/drip",
     {.totalTimeout = 10000ms, .lowSpeedBytesPerSecond = 100, .lowSpeedTime = 1s},
     "too slow",
     200},
};

class FailingFetchTest : public CurlHttpClientTest, public ::testing::WithParamInterface<FailingFetch> {};

TEST_P(FailingFetchTest, ReportsAnErrorAndNoBody) {
    const FailingFetch& fetch = GetParam();
    auto response = Fetch(server_.Url(fetch.path), fetch.settings);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Ok());
    EXPECT_THAT(response->error, HasSubstr(fetch.error));
    EXPECT_EQ(response->status, fetch.status);
    // Whatever had arrived before the failure is dropped, including the text sent with the 404, so
    // a caller never sees part of a body.
    EXPECT_TRUE(response->body.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FailingFetchTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CurlHttpClientTest, SpeaksNoSchemeButHttpAndHttps) {
    // The file really exists and is readable, so an empty body here means that the scheme was
    // refused and not that the file was missing.
    for (const std::string& url : {"file://" + secret_.string(), std::string("ftp://127.0.0.1/"),
                                   std::string("gopher://127.0.0.1/")}) {
        auto response = Fetch(url, kQuick);
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->Ok()) << url;
        EXPECT_TRUE(response->body.empty()) << url;
    }
}

TEST(CurlRedirectTest, AnHttpsDownloadIsNeverRedirectedToHttp) {
    // Schemes are compared without regard to case, and the whole scheme has to match: "httpsx"
    // begins with "https" but is not treated as it.
    const struct {
        const char* url;
        std::string_view allowed;
    } cases[] = {
        {"https://promo.example/bundle.zip", "https"},
        {"HTTPS://promo.example/bundle.zip", "https"},
        {"HtTpS://promo.example/", "https"},
        {"http://promo.example/bundle.zip", "http,https"},
        {"httpsx://promo.example/", "http,https"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedirectProtocols(c.url), c.allowed) << c.url;
}

TEST_F(CurlHttpClientTest, RunsRequestsInOrder) {
    std::vector<long> statuses;
    {
        CurlHttpClient client(queue_, kQuick);
        for (const char* path : {"/ok", "/missing", "/ok"}) {
            client.Get(server_.Url(path),
                       [&statuses](const HttpResponse& r) { statuses.push_back(r.status); });
        }
        client.WaitUntilIdle();
    }
    // The client is already gone at this point, yet its three completions still run, because they
    // were queued before it was destroyed.
    queue_.Drain();
    EXPECT_THAT(statuses, ::testing::ElementsAre(200, 404, 200));
}

TEST_F(CurlHttpClientTest, DestroyingTheClientAbandonsTransfersWithoutCallingBack) {
    bool called = false;
    {
        // The timeout is a full minute, so the test ends quickly only if the destructor cuts the
        // drip short instead of waiting for it. The second request is queued behind the first and
        // has to be dropped too.
        CurlHttpClient client(queue_, {.totalTimeout = 60000ms});
        client.Get(server_.Url("/drip"), [&called](const HttpResponse&) { called = true; });
        client.Get(server_.Url("/ok"), [&called](const HttpResponse&) { called = true; });
    }
    queue_.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace stuntway
