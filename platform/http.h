// Asynchronous HTTP: a request returns at once; its answer reaches the listener later, from the
// loop, on the one event thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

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

// Answers nothing until a test says so; records every request.
class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        std::string method, url, body;
        HttpListener listener;
    };
    void get(const std::string& url, HttpListener listener) override;
    void post(const std::string& url, const std::string& body, HttpListener listener) override;
    void poll() override {}
    std::size_t inFlight() const override { return pending.size(); }
    // Answers the oldest pending request (optionally the oldest whose URL contains `urlPart`).
    bool answer(const HttpResponse& response, const std::string& urlPart = "");
    bool fail(const std::string& urlPart = "") { return answer({true, 0, ""}, urlPart); }
    bool refuse(const std::string& urlPart = "") {
        return answer({true, 0, "", true}, urlPart);
    }                              // never left
    std::vector<Request> pending;  // oldest first
    std::vector<Request> history;  // every request ever made (listener moved out)
};

}  // namespace platform
