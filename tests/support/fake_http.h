// The network of a test: nothing is answered until the test says so, and every request is kept.
#pragma once
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace engine {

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

}  // namespace engine
