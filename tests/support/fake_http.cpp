#include "support/fake_http.h"

namespace engine {

void FakeHttpClient::get(const std::string& url, HttpListener listener) {
    pending.push_back({"GET", url, "", std::move(listener)});
    history.push_back({"GET", url, "", {}});
}

void FakeHttpClient::post(const std::string& url, const std::string& body, HttpListener listener) {
    pending.push_back({"POST", url, body, std::move(listener)});
    history.push_back({"POST", url, body, {}});
}

bool FakeHttpClient::answer(const HttpResponse& response, const std::string& urlPart) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->url.find(urlPart) == std::string::npos) continue;
        HttpListener listener = std::move(it->listener);
        pending.erase(it);  // before the listener runs: it may send a new request
        if (listener) listener(response);
        return true;
    }
    return false;
}

}  // namespace engine
