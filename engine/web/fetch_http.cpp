/*
 * Runs HTTP requests through the page's fetch and hands the answers to listeners from poll(). A
 * request is entered in two tables under the same id: the listener in the client, the abort
 * controller in the page's registry, keyed by the client's address. When the exchange ends, the
 * page calls done(), which moves the listener with its response to the finished list, and the next
 * poll() delivers it. A URL with another scheme skips the page and goes straight to that list as a
 * failure.
 */
#include "engine/web/fetch_http.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// clang-format off
// Starts one request; `done(client, id, status, networkError, body, length)` runs when it ends,
// unless kzFetchCancelAll(client) ran first. The body is malloc'ed for the callee to free.
EM_JS(void, kzFetchStart, (void* client, int id, const char* method, const char* url, const char* body,
                           int timeoutMs, int maxBytes, void* done), {
    var registry = Module.kzFetches = Module.kzFetches || new Map();
    var mine = registry.get(client);
    if (!mine) { mine = new Map(); registry.set(client, mine); }
    var controller = new AbortController();
    mine.set(id, controller);
    var timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    var finish = function(status, failed, bytes) {
        clearTimeout(timer);
        var still = registry.get(client);
        // Deleting the entry also lets only the first finish count: an abort after a failure may
        // reject a pending read and call this again. The check precedes the malloc, so an ignored
        // ending allocates nothing.
        if (!still || !still.delete(id)) return;  // cancelled: the client is gone
        var ptr = 0, len = bytes ? bytes.length : 0;
        if (len) { ptr = _malloc(len); HEAPU8.set(bytes, ptr); }
        dynCall("viiiiii", done, [client, id, status, failed ? 1 : 0, ptr, len]);
    };
    var init = {method: UTF8ToString(method), redirect: "manual", cache: "no-store",
                credentials: "omit", signal: controller.signal};
    if (body) {
        // The text is read up to its first zero byte. An empty POST body is still a non-null
        // pointer, so it is sent with its content type; a GET passes null.
        init.body = UTF8ToString(body);
        init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
    }
    fetch(UTF8ToString(url), init).then(function(response) {
        // With redirect set to manual, fetch reports a redirect as an opaque response of status 0,
        // which cannot be followed or read here.
        if (response.type === "opaqueredirect" || response.status === 0) { finish(0, true); return; }
        // A missing header gives Number(null), which is 0 and passes, so this only refuses early
        // what admits to being too long. The count while reading enforces the bound.
        var announced = Number(response.headers.get("Content-Length"));
        if (announced > maxBytes) { controller.abort(); finish(0, true); return; }
        var reader = response.body ? response.body.getReader() : null;
        var parts = [], total = 0;
        var pump = function() {
            if (!reader) { finish(response.status, false, new Uint8Array(0)); return; }
            reader.read().then(function(chunk) {
                if (chunk.done) {
                    var all = new Uint8Array(total), at = 0;
                    parts.forEach(function(p) { all.set(p, at); at += p.length; });
                    finish(response.status, false, all);
                    return;
                }
                total += chunk.value.length;
                // Checked before the chunk is kept. With a limit of 65536, a body of exactly that
                // size passes and one more byte fails the whole request; no partial body is
                // delivered.
                if (total > maxBytes) { controller.abort(); finish(0, true); return; }
                parts.push(chunk.value);
                pump();
            }, function() { finish(0, true); });
        };
        pump();
    }, function() { finish(0, true); });
});
// The client's entry goes before the aborts, so the rejections they cause find no client in finish
// and never call into freed memory.
EM_JS(void, kzFetchCancelAll, (void* client), {
    var registry = Module.kzFetches;
    var mine = registry && registry.get(client);
    if (!mine) return;
    registry.delete(client);
    mine.forEach(function(controller) { controller.abort(); });
});
// clang-format on

bool webScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

class FetchHttpClient final : public HttpClient {
  public:
    explicit FetchHttpClient(const FetchHttpOptions& options) : options_(options) {}
    ~FetchHttpClient() override { kzFetchCancelAll(this); }
    // The page holds this object's address as key and callback argument, so a copy would not own
    // the requests under way.
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void get(const std::string& url, HttpListener listener) override {
        start("GET", url, nullptr, std::move(listener));
    }
    void post(const std::string& url, const std::string& body, HttpListener listener) override {
        start("POST", url, &body, std::move(listener));
    }

    void poll() override {
        // Listeners run after the bookkeeping, so one that starts a request finds the client consistent.
        std::vector<std::pair<HttpListener, HttpResponse>> done;
        // Answers added while listeners run, such as a refused URL, land in the emptied list and
        // wait for the next poll.
        done.swap(finished_);
        delivering_ = done.size();
        for (auto& [listener, response] : done) {
            // Lowered before the call, so a listener asking inFlight() no longer counts its own
            // request: with three answers and nothing else pending, the first sees 2.
            --delivering_;
            if (listener) listener(response);
        }
    }

    std::size_t inFlight() const override { return active_.size() + finished_.size() + delivering_; }

  private:
    void start(const char* method, const std::string& url, const std::string* body, HttpListener listener) {
        if (!webScheme(url)) {  // answered as a failure at the next poll, never now
            finished_.emplace_back(std::move(listener), HttpResponse{true, 0, ""});
            return;
        }
        const int id = nextId_++;
        active_.emplace(id, std::move(listener));
        kzFetchStart(this, id, method, url.c_str(), body ? body->c_str() : nullptr,
                     static_cast<int>(options_.totalTimeoutMs), static_cast<int>(options_.maxBodyBytes),
                     reinterpret_cast<void*>(&FetchHttpClient::done));
    }

    // The parameters must match the page's "viiiiii" call: no result, six 32-bit integers or
    // pointers.
    static void done(void* self, int id, int status, int failed, char* body, int length) {
        auto* client = static_cast<FetchHttpClient*>(self);
        HttpResponse response;
        response.networkError = failed != 0;
        response.status = failed ? 0 : status;
        if (!failed && body) response.body.assign(body, static_cast<std::size_t>(length));
        // Freed before the lookup, so the early return does not leak it.
        std::free(body);
        auto found = client->active_.find(id);
        if (found == client->active_.end()) return;
        client->finished_.emplace_back(std::move(found->second), std::move(response));
        client->active_.erase(found);
    }

    FetchHttpOptions options_;
    std::unordered_map<int, HttpListener> active_;
    std::vector<std::pair<HttpListener, HttpResponse>> finished_;
    std::size_t delivering_ = 0;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<HttpClient> makeFetchHttpClient(const FetchHttpOptions& options) {
    return std::make_unique<FetchHttpClient>(options);
}

}  // namespace engine
