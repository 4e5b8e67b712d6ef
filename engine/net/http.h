// Asynchronous HTTP: a request returns at once; its answer reaches the listener later, from the
// loop, on the one event thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool networkError = false;  // no answer at all: refused, timed out, too large, bad certificate
    int status = 0;             // the HTTP status when there was an answer
    std::string body;
    // With networkError: the request provably never left (no connection could be made, the host
    // has no address), so the server cannot have acted on it. False whenever that is not certain.
    bool notSent = false;
};

using HttpListener = std::function<void(const HttpResponse&)>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, HttpListener listener) = 0;
    virtual void post(const std::string& url, const std::string& body, HttpListener listener) = 0;
    virtual void poll() = 0;  // delivers finished answers; never blocks
    virtual std::size_t inFlight() const = 0;
    // The loop stops until resume(): that time does not count against a request's bounds, and an
    // answer that arrives meanwhile is delivered by the first poll() after resume(), as if awake.
    virtual void suspend() {}
    virtual void resume() {}
};

// The build's real client, with the bounds of every request: libcurl on the desktop, the page's
// fetch in a browser.
std::unique_ptr<HttpClient> makeNetworkHttpClient();

// No network at all: every request fails at the next poll as one that never left.
class NoNetworkHttpClient : public HttpClient {
  public:
    void get(const std::string&, HttpListener listener) override { waiting_.push_back(std::move(listener)); }
    void post(const std::string&, const std::string&, HttpListener listener) override {
        waiting_.push_back(std::move(listener));
    }
    void poll() override;
    std::size_t inFlight() const override { return waiting_.size(); }

  private:
    std::vector<HttpListener> waiting_;
};

}  // namespace engine
