// The real HTTP client: libcurl's multi interface, driven by poll() once a frame on the event thread.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/http.h"

namespace platform {

struct CurlHttpOptions {
    long connectTimeoutMs = 5000;         // give up when no connection is made within this time
    long totalTimeoutMs = 15000;          // give up when the whole exchange takes longer
    std::size_t maxBodyBytes = 64 * 1024; // a longer answer counts as a network failure
};

std::unique_ptr<HttpClient> makeCurlHttpClient();  // the client with the default bounds
std::unique_ptr<HttpClient> makeCurlHttpClient(const CurlHttpOptions& options);  // with other bounds (tests)

}  // namespace platform
