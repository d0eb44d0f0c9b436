#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/system/HttpClient.h"

namespace stuntway {

/// The schemes a transfer of `url` may be redirected to: an https download stays on https
/// (a redirect to http is refused), an http one may move to either.
const char* RedirectProtocols(std::string_view url);

/// HttpClient on libcurl: one worker thread runs the transfers in order; completions are posted
/// to the main-thread queue as tracked work, so a headless run sees each completion in the
/// frame after its request. Certificate checks stay on and only http and https are spoken,
/// redirects included. A libcurl that refuses any option setting a limit makes no transfer.
class CurlHttpClient final : public HttpClient {
public:
    /// `queue` must outlive the client. Settings that would disable a limit are logged and
    /// replaced by the defaults.
    CurlHttpClient(MainThreadQueue& queue, HttpSettings settings = {});
    /// Abandons the transfer in flight and drops the queued ones; their callbacks never run.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(std::string url, HttpCallback done) override;

    /// Blocks until every request made so far has finished and its completion is posted.
    void WaitUntilIdle();

private:
    struct Request {
        std::string url;
        HttpCallback done;
        MainThreadQueue::Work work;
    };

    void RunWorker();
    HttpResponse Perform(const std::string& url) const;

    MainThreadQueue& queue_;
    HttpSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> pending_;
    bool busy_ = false;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace stuntway
