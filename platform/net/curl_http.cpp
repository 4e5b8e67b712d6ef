#include "platform/net/curl_http.h"

#include <curl/curl.h>

#include <chrono>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// curl_global_init is not safe to race with other libcurl calls; do it once before the first handle.
void initCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// libcurl's own bounds run on the wall clock, suspended time included, so they are only a backstop
// far beyond ours; the real bounds are checked in poll() against awake time.
constexpr long wallClockBackstopMs = 24L * 60 * 60 * 1000;
// How long the parsed CA store is kept for the next handshake (the system bundle takes tens of ms).
constexpr long caStoreCacheSeconds = 24L * 60 * 60;

double steadyMillis() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    HttpListener listener;
    double startedAt = 0;    // awake time when the request was made
    bool connected = false;  // a connection is ready (made or reused), the request goes out

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Answers without a Content-Length are bounded here; taking fewer bytes than offered makes libcurl
// end the transfer with CURLE_WRITE_ERROR, which the caller sees as a network failure.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (length > transfer->maxBody - transfer->body.size()) return 0;
    transfer->body.append(data, length);
    return length;
}

// libcurl calls this once the connection, TLS included, is ready and the request is about to go.
int markConnected(void* user, char*, char*, int, int) {
    static_cast<Transfer*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(const CurlHttpOptions& options) : options_(options) {
        if (!options_.nowMs) options_.nowMs = steadyMillis;
        initCurlOnce();
        multi_ = curl_multi_init();
        // Every request's easy handle is new: the share keeps TLS sessions and resolved names
        // between them (the multi handle itself keeps the connections and the CA store).
        share_ = curl_share_init();
        if (share_) {
            curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        }
    }

    ~CurlHttpClient() override {
        for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        if (multi_) curl_multi_cleanup(multi_);
        if (share_) curl_share_cleanup(share_);
    }

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, HttpListener listener) override {
        start(url, nullptr, std::move(listener));
    }

    void post(const std::string& url, const std::string& body, HttpListener listener) override {
        start(url, &body, std::move(listener));
    }

    void poll() override {
        std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> done;
        for (auto& transfer : notStarted_) done.emplace_back(std::move(transfer), HttpResponse{true, 0, ""});
        notStarted_.clear();
        if (multi_) {
            collectFinished(done);  // answers first: one that came in while suspended still counts
            expireOverdue(done);
        }

        // Listeners run after the bookkeeping, so one that starts a request finds the client consistent.
        delivering_ = done.size();
        for (auto& [transfer, response] : done) {
            --delivering_;
            HttpListener listener = std::move(transfer->listener);
            transfer.reset();
            if (listener) listener(response);
        }
    }

    std::size_t inFlight() const override { return active_.size() + notStarted_.size() + delivering_; }

    void suspend() override {
        if (suspended_) return;
        suspended_ = true;
        suspendedAt_ = options_.nowMs();
    }

    void resume() override {
        if (!suspended_) return;
        suspended_ = false;
        asleepMs_ += options_.nowMs() - suspendedAt_;
    }

  private:
    // Milliseconds of the clock less the time spent suspended; it stands still while suspended.
    double awakeNow() const { return (suspended_ ? suspendedAt_ : options_.nowMs()) - asleepMs_; }

    // Requests past their bounds in awake time end as network failures.
    void expireOverdue(std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>>& done) {
        const double now = awakeNow();
        for (auto it = active_.begin(); it != active_.end();) {
            const double age = now - it->second->startedAt;
            if (age <= options_.totalTimeoutMs && (it->second->connected || age <= options_.connectTimeoutMs)) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi_, it->first);
            done.emplace_back(std::move(it->second), HttpResponse{true, 0, ""});
            it = active_.erase(it);
        }
    }

    void collectFinished(std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>>& done) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;  // read before the handle leaves the multi
            auto found = active_.find(easy);
            if (found == active_.end()) continue;
            curl_multi_remove_handle(multi_, easy);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            active_.erase(found);

            HttpResponse response;
            long status = 0;
            if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (result != CURLE_OK || status == 0) {
                response.networkError = true;
            } else {
                response.status = static_cast<int>(status);
                response.body = std::move(transfer->body);
            }
            done.emplace_back(std::move(transfer), std::move(response));
        }
    }

    void start(const std::string& url, const std::string* body, HttpListener listener) {
        auto transfer = std::make_unique<Transfer>();
        transfer->listener = std::move(listener);
        transfer->maxBody = options_.maxBodyBytes;
        transfer->startedAt = awakeNow();
        transfer->easy = multi_ ? curl_easy_init() : nullptr;
        if (!transfer->easy || !configure(*transfer, url, body) ||
            curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            notStarted_.push_back(std::move(transfer));  // answered as a failure at the next poll, never now
            return;
        }
        CURL* easy = transfer->easy;
        active_.emplace(easy, std::move(transfer));
    }

    bool configure(Transfer& transfer, const std::string& url, const std::string* body) {
        CURL* easy = transfer.easy;
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, wallClockBackstopMs) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, wallClockBackstopMs) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, markConnected) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, caStoreCacheSeconds) == CURLE_OK;
        if (!options_.caFile.empty())
            ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str()) == CURLE_OK;
        if (share_) ok = ok && curl_easy_setopt(easy, CURLOPT_SHARE, share_) == CURLE_OK;
        // An announced Content-Length over the bound ends the transfer before any of it is read.
        ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                                    static_cast<curl_off_t>(options_.maxBodyBytes)) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
        if (!body) return ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;

        // An empty "Expect:" keeps libcurl from waiting for "100 Continue" before larger bodies.
        transfer.headers = curl_slist_append(nullptr, "Expect:");
        ok = ok && transfer.headers != nullptr;
        ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(body->size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str()) == CURLE_OK;
        return ok;
    }

    CurlHttpOptions options_;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    bool suspended_ = false;
    double suspendedAt_ = 0;  // clock time of suspend()
    double asleepMs_ = 0;     // all time spent suspended so far
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
    std::vector<std::unique_ptr<Transfer>> notStarted_;
    std::size_t delivering_ = 0;  // finished in this poll, listener not called yet
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() {
    return makeCurlHttpClient(CurlHttpOptions{});
}

std::unique_ptr<HttpClient> makeCurlHttpClient(const CurlHttpOptions& options) {
    return std::make_unique<CurlHttpClient>(options);
}

}  // namespace platform
