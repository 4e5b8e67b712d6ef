#include "engine/net/curl_http.h"

#include <chrono>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/curl_worker.h"

namespace engine {
namespace {

double steadyMillis() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The loop's side: requests under way with their listeners and bounds. libcurl itself runs on the
// worker, so no call here waits on a handshake or a socket.
class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(const CurlHttpOptions& options) : options_(options) {
        if (!options_.nowMs) options_.nowMs = steadyMillis;
        worker_ = std::make_unique<net::CurlWorker>(options_);
    }

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, HttpListener listener) override {
        start(url, std::nullopt, std::move(listener));
    }

    void post(const std::string& url, const std::string& body, HttpListener listener) override {
        start(url, body, std::move(listener));
    }

    void poll() override {
        std::vector<std::pair<HttpListener, HttpResponse>> done;
        // Answers first: one that came in while suspended still counts.
        for (auto& [id, response] : worker_->takeFinished()) {
            auto found = pending_.find(id);
            if (found == pending_.end()) continue;  // given up on already
            done.emplace_back(std::move(found->second.listener), std::move(response));
            pending_.erase(found);
        }
        expireOverdue(done);

        // Listeners run after the bookkeeping, so one that starts a request finds the client consistent.
        delivering_ = done.size();
        for (auto& [listener, response] : done) {
            --delivering_;
            HttpListener call = std::move(listener);
            if (call) call(response);
        }
    }

    std::size_t inFlight() const override { return pending_.size() + delivering_; }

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
    struct Pending {
        std::shared_ptr<net::CurlJob> job;
        HttpListener listener;
        double startedAt = 0;  // awake time when the request was made
    };

    // Milliseconds of the clock less the time spent suspended; it stands still while suspended.
    double awakeNow() const { return (suspended_ ? suspendedAt_ : options_.nowMs()) - asleepMs_; }

    // Requests past their bounds in awake time end as network failures; the worker drops them.
    void expireOverdue(std::vector<std::pair<HttpListener, HttpResponse>>& done) {
        const double now = awakeNow();
        for (auto it = pending_.begin(); it != pending_.end();) {
            const double age = now - it->second.startedAt;
            if (age <= options_.totalTimeoutMs &&
                (it->second.job->connected || age <= options_.connectTimeoutMs)) {
                ++it;
                continue;
            }
            worker_->cancel(it->first);
            // Not `notSent`, even unconnected: the worker may be writing the request this moment.
            done.emplace_back(std::move(it->second.listener), HttpResponse{true, 0, ""});
            it = pending_.erase(it);
        }
    }

    void start(const std::string& url, std::optional<std::string> body, HttpListener listener) {
        auto job = std::make_shared<net::CurlJob>();
        job->id = nextId_++;
        job->url = url;
        job->body = std::move(body);
        pending_.emplace(job->id, Pending{job, std::move(listener), awakeNow()});
        worker_->start(std::move(job));  // a job that cannot start fails at a later poll, never now
    }

    CurlHttpOptions options_;
    std::unique_ptr<net::CurlWorker> worker_;
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::uint64_t nextId_ = 1;
    std::size_t delivering_ = 0;  // finished in this poll, listener not called yet
    bool suspended_ = false;
    double suspendedAt_ = 0;  // clock time of suspend()
    double asleepMs_ = 0;     // all time spent suspended so far
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() {
    return makeCurlHttpClient(CurlHttpOptions{});
}

std::unique_ptr<HttpClient> makeCurlHttpClient(const CurlHttpOptions& options) {
    return std::make_unique<CurlHttpClient>(options);
}

}  // namespace engine
