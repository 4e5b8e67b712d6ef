// The real HTTP client: libcurl's multi interface, driven by poll() once a frame on the event thread.
// poll() never waits: it moves every transfer on as far as it can and calls the listeners of the finished
// ones, one at a time; a listener may start new requests but must not destroy the client. Destroying
// the client drops the requests still under way without calling their listeners.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/http.h"

namespace platform {

struct CurlHttpOptions {                   // bounds of every request
    long connectTimeoutMs = 5000;          // give up when no connection is made within this time
    long totalTimeoutMs = 15000;           // give up when the whole exchange takes longer
    std::size_t maxBodyBytes = 64 * 1024;  // a longer answer counts as a network failure
};

std::unique_ptr<HttpClient> makeCurlHttpClient();  // the client with the default bounds
std::unique_ptr<HttpClient> makeCurlHttpClient(const CurlHttpOptions& options);  // with other bounds (tests)

}  // namespace platform
