// The thread that runs libcurl for the HTTP client: it owns the multi handle, the connections, the
// TLS sessions and the CA store, so that handshakes (tens of ms with a phone-sized CA store) never
// run on the event thread. The loop hands it jobs and takes back finished answers; nothing here
// calls a listener. Internal to engine/net.
#pragma once
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/curl_http.h"
#include "engine/net/http.h"

namespace engine::net {

struct CurlJob {  // one request, shared by the loop and the worker
    std::uint64_t id = 0;
    std::string url;
    std::optional<std::string> body;     // a POST's form text; none for a GET
    std::atomic<bool> connected{false};  // set by the worker once the request can go out
};

struct CurlRunning;  // a job's libcurl state, the worker's only

class CurlWorker {
  public:
    explicit CurlWorker(const CurlHttpOptions& options);  // starts the thread
    ~CurlWorker();                                        // drops every job and joins the thread
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void start(std::shared_ptr<CurlJob> job);  // queues a job; returns at once
    void cancel(std::uint64_t id);             // drops a job, finished or not; its answer never comes
    // The jobs finished since the last call, each with its answer or network failure.
    std::vector<std::pair<std::uint64_t, HttpResponse>> takeFinished();

  private:
    void run();
    void startQueued(std::vector<std::shared_ptr<CurlJob>> jobs);
    void collectFinished();
    void wake();

    CurlHttpOptions options_;
    CURLM* multi_ = nullptr;   // the worker's, but for curl_multi_wakeup, which any thread may call
    CURLSH* share_ = nullptr;  // worker only
    std::vector<std::unique_ptr<CurlRunning>> running_;  // worker only

    std::mutex mutex_;  // guards what follows
    std::vector<std::shared_ptr<CurlJob>> toStart_;
    std::vector<std::uint64_t> toCancel_;
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::net
