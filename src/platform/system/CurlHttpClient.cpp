/*
 * Runs HTTP downloads one at a time on a worker thread. Get queues a request and wakes the worker,
 * RunWorker takes the oldest and calls Perform without holding the lock, and the completion is
 * posted to the main-thread queue. The mutex guards pending_ and busy_; stopping_ is atomic
 * because the transfer callbacks and the worker also read it without the lock.
 */
#include "platform/system/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace stuntway {

namespace {

// State of one transfer, shared with the libcurl callbacks through their user pointer; body never
// grows past maxBytes.
struct Transfer {
    std::vector<std::uint8_t> body;
    std::size_t maxBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Counted here rather than trusted from Content-Length: chunked and lying servers announce
    // nothing or too little.
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        // The subtraction above cannot wrap, as body.size() stays within maxBytes. With a cap of
        // 100 and 90 bytes held, a chunk of 16 exceeds the 10 left; returning 0 instead of 16
        // makes libcurl abort the transfer.
        transfer.overCap = true;
        return 0;
    }
    transfer.body.insert(transfer.body.end(), data, data + bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    // A non-zero result makes libcurl abort, so the destructor's join need not wait for the
    // transfer to finish or time out.
    return transfer.stopping->load() ? 1 : 0;
}

void InitCurlOnce() {
    // The global set-up is shared by the whole process, so several clients must run it only once
    // between them.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// libcurl reads a zero timeout as "none" and a negative redirect count as "unlimited": values
// that would undo the limits are replaced by the defaults.
HttpSettings Checked(HttpSettings settings) {
    HttpSettings defaults;
    auto replace = [](auto& value, const auto& fallback, const char* name) {
        Log().error("[http] invalid setting {}; using the default", name);
        value = fallback;
    };
    if (settings.totalTimeout.count() <= 0)
        replace(settings.totalTimeout, defaults.totalTimeout, "totalTimeout");
    if (settings.connectTimeout.count() <= 0)
        replace(settings.connectTimeout, defaults.connectTimeout, "connectTimeout");
    // Zero means "no limit" to MAXFILESIZE_LARGE, while OnBodyBytes would refuse every non-empty
    // body.
    if (settings.maxBodyBytes == 0) replace(settings.maxBodyBytes, defaults.maxBodyBytes, "maxBodyBytes");
    // Zero is a valid setting and means no redirect is followed.
    if (settings.maxRedirects < 0) replace(settings.maxRedirects, defaults.maxRedirects, "maxRedirects");
    return settings;
}

}  // namespace

const char* RedirectProtocols(std::string_view url) {
    // Scheme names are case-insensitive; a secure download never continues in the clear.
    constexpr std::string_view kSecure = "https://";
    const bool secure = url.size() >= kSecure.size() &&
                        std::equal(kSecure.begin(), kSecure.end(), url.begin(),
                                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return secure ? "https" : "http,https";
}

CurlHttpClient::CurlHttpClient(MainThreadQueue& queue, HttpSettings settings)
    : queue_(queue), settings_(Checked(settings)) {
    InitCurlOnce();
    // Started last, when every member the worker uses has been built.
    worker_ = std::thread([this] { RunWorker(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex even though it is atomic: otherwise the worker could test its wait
        // condition, miss the notification and sleep on while join blocks.
        stopping_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void CurlHttpClient::Get(std::string url, HttpCallback done) {
    {
        std::lock_guard lock(mutex_);
        // The work is begun here, on the caller's side, so the queue knows of the request before
        // the worker picks it up.
        pending_.push_back({std::move(url), std::move(done), queue_.BeginWork()});
    }
    wake_.notify_one();
}

void CurlHttpClient::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // Both tests are needed: a request being performed has already left pending_.
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

void CurlHttpClient::RunWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) break;
        Request request = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        // Unlocked for the transfer, so Get can queue more requests without waiting for the
        // network.
        lock.unlock();
        HttpResponse response = Perform(request.url);
        // When the client is stopping, the aborted response is dropped along with its callback.
        if (!stopping_) {
            if (!response.Ok()) {
                Log().warn("[http] GET {} failed: {}", request.url, response.error);
            }
            request.work.Post([done = std::move(request.done), response = std::move(response)]() mutable {
                done(std::move(response));
            });
        }
        lock.lock();
        // Cleared only after the completion is posted, which is what lets WaitUntilIdle promise
        // that it has been.
        busy_ = false;
        idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

HttpResponse CurlHttpClient::Perform(const std::string& url) const {
    HttpResponse response;
    EasyHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    Transfer transfer{.maxBytes = settings_.maxBodyBytes, .stopping = &stopping_};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    // Every option that sets a limit or a safety check must take: an old libcurl that does not
    // know one answers with an error, and a transfer without it is not made.
    std::string refused;
    const auto require = [&](CURLoption option, auto value, const char* name) {
        // Only the first refused name is kept for the error message; the remaining options are
        // still tried.
        if (curl_easy_setopt(h, option, value) != CURLE_OK && refused.empty()) refused = name;
    };
    require(CURLOPT_URL, url.c_str(), "URL");
    // Set without `require`, like the user agent: no limit or check depends on it.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    require(CURLOPT_NOSIGNAL, 1L, "NOSIGNAL");
    require(CURLOPT_PROTOCOLS_STR, "http,https", "PROTOCOLS_STR");
    require(CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url), "REDIR_PROTOCOLS_STR");
    require(CURLOPT_FOLLOWLOCATION, 1L, "FOLLOWLOCATION");
    require(CURLOPT_MAXREDIRS, settings_.maxRedirects, "MAXREDIRS");
    require(CURLOPT_SSL_VERIFYPEER, 1L, "SSL_VERIFYPEER");
    require(CURLOPT_SSL_VERIFYHOST, 2L, "SSL_VERIFYHOST");
    require(CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()), "TIMEOUT_MS");
    require(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()), "CONNECTTIMEOUT_MS");
    require(CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond, "LOW_SPEED_LIMIT");
    require(CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedTime.count()), "LOW_SPEED_TIME");
    require(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes), "MAXFILESIZE_LARGE");
    require(CURLOPT_WRITEFUNCTION, &OnBodyBytes, "WRITEFUNCTION");
    require(CURLOPT_WRITEDATA, &transfer, "WRITEDATA");
    require(CURLOPT_NOPROGRESS, 0L, "NOPROGRESS");
    require(CURLOPT_XFERINFOFUNCTION, &OnProgress, "XFERINFOFUNCTION");
    require(CURLOPT_XFERINFODATA, &transfer, "XFERINFODATA");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Stuntway/0.1");
    if (!refused.empty()) {
        response.error = "libcurl refused the option " + refused + "; no transfer made";
        return response;
    }

    CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested before the result code, since the abort in OnBodyBytes would otherwise be reported as
    // a plain write error.
    if (transfer.overCap) {
        response.error = "response larger than " + std::to_string(settings_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        // libcurl counts a 404 as a completed transfer, so the status is checked here; the
        // response then has an error and an empty body.
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace stuntway
