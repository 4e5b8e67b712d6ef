#include "engine/net/curl_worker.h"

#include <algorithm>

namespace engine::net {
namespace {

// curl_global_init is not safe to race with other libcurl calls; do it once before the first handle.
void initCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// libcurl's own bounds run on the wall clock, suspended time included, so they are only a backstop
// far beyond the client's, which it checks on the loop against awake time.
constexpr long wallClockBackstopMs = 24L * 60 * 60 * 1000;
// How long the parsed CA store is kept for the next handshake (the system bundle takes tens of ms).
constexpr long caStoreCacheSeconds = 24L * 60 * 60;
// The longest the worker sleeps without being woken: a stop or a new job wakes it at once.
constexpr int idleWaitMs = 1000;

}  // namespace

struct CurlRunning {
    std::shared_ptr<CurlJob> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;

    CurlRunning() = default;
    CurlRunning(const CurlRunning&) = delete;
    CurlRunning& operator=(const CurlRunning&) = delete;
    ~CurlRunning() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// Answers without a Content-Length are bounded here; taking fewer bytes than offered makes libcurl
// end the transfer with CURLE_WRITE_ERROR, which the caller sees as a network failure.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* running = static_cast<CurlRunning*>(user);
    const std::size_t length = size * count;
    if (length > running->maxBody - running->body.size()) return 0;
    running->body.append(data, length);
    return length;
}

// libcurl calls this once the connection, TLS included, is ready and the request is about to go.
int markConnected(void* user, char*, char*, int, int) {
    static_cast<CurlJob*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

bool configure(CurlRunning& running, CURLSH* share, const CurlHttpOptions& options) {
    CURL* easy = running.easy;
    CurlJob& job = *running.job;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, wallClockBackstopMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, wallClockBackstopMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, markConnected) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQDATA, &job) == CURLE_OK;
    // libcurl caches the parsed store only when it comes from one file: a CA folder (Debian's
    // build names one by default) makes every handshake parse the whole system bundle again.
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, caStoreCacheSeconds) == CURLE_OK;
    if (!options.caFile.empty())
        ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str()) == CURLE_OK;
    if (share) ok = ok && curl_easy_setopt(easy, CURLOPT_SHARE, share) == CURLE_OK;
    // An announced Content-Length over the bound ends the transfer before any of it is read.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(options.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running) == CURLE_OK;
    if (!job.body) return ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;

    // An empty "Expect:" keeps libcurl from waiting for "100 Continue" before larger bodies.
    running.headers = curl_slist_append(nullptr, "Expect:");
    ok = ok && running.headers != nullptr;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(job.body->size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.body->c_str()) == CURLE_OK;
    return ok;
}

}  // namespace

CurlWorker::CurlWorker(const CurlHttpOptions& options) : options_(options) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // Every request's easy handle is new: the share keeps TLS sessions and resolved names between
    // them (the multi handle itself keeps the connections and the CA store).
    share_ = curl_share_init();
    if (share_) {
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    if (multi_) thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    for (auto& r : running_) curl_multi_remove_handle(multi_, r->easy);
    running_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    if (share_) curl_share_cleanup(share_);
}

void CurlWorker::start(std::shared_ptr<CurlJob> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!multi_) {
            finished_.emplace_back(job->id,
                                   HttpResponse{true, 0, "", true});  // no libcurl: fails at the next poll
            return;
        }
        toStart_.push_back(std::move(job));
    }
    wake();
}

void CurlWorker::cancel(std::uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toCancel_.push_back(id);
        std::erase_if(finished_, [id](const auto& f) { return f.first == id; });
    }
    wake();
}

std::vector<std::pair<std::uint64_t, HttpResponse>> CurlWorker::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

void CurlWorker::wake() {
    if (multi_) curl_multi_wakeup(multi_);
}

void CurlWorker::run() {
    for (;;) {
        std::vector<std::shared_ptr<CurlJob>> starting;
        std::vector<std::uint64_t> cancelling;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            starting.swap(toStart_);
            cancelling.swap(toCancel_);
        }
        for (std::uint64_t id : cancelling) {
            auto found = std::find_if(running_.begin(), running_.end(),
                                      [id](const auto& r) { return r->job->id == id; });
            if (found == running_.end()) continue;
            curl_multi_remove_handle(multi_, (*found)->easy);
            running_.erase(found);
        }
        startQueued(std::move(starting));
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        collectFinished();
        curl_multi_poll(multi_, nullptr, 0, idleWaitMs, nullptr);
    }
}

void CurlWorker::startQueued(std::vector<std::shared_ptr<CurlJob>> jobs) {
    for (auto& job : jobs) {
        auto running = std::make_unique<CurlRunning>();
        running->job = std::move(job);
        running->maxBody = options_.maxBodyBytes;
        running->easy = curl_easy_init();
        if (!running->easy || !configure(*running, share_, options_) ||
            curl_multi_add_handle(multi_, running->easy) != CURLM_OK) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.emplace_back(running->job->id, HttpResponse{true, 0, "", true});
            continue;
        }
        running_.push_back(std::move(running));
    }
}

void CurlWorker::collectFinished() {
    int left = 0;
    std::vector<std::pair<std::uint64_t, HttpResponse>> done;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;  // read before the handle leaves the multi
        auto found =
            std::find_if(running_.begin(), running_.end(), [easy](const auto& r) { return r->easy == easy; });
        if (found == running_.end()) continue;
        HttpResponse response;
        long status = 0;
        if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK || status == 0) {
            response.networkError = true;
            // libcurl asks markConnected just before the request goes out: a transfer that ended
            // without asking (refused, no address, a failed handshake) never sent a byte of it.
            response.notSent = !(*found)->job->connected;
        } else {
            response.status = static_cast<int>(status);
            response.body = std::move((*found)->body);
        }
        done.emplace_back((*found)->job->id, std::move(response));
        curl_multi_remove_handle(multi_, easy);
        running_.erase(found);
    }
    if (done.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& d : done) finished_.push_back(std::move(d));
}

}  // namespace engine::net
