// HTTP in the browser: the page's fetch, polled like the desktop client and with its bounds. A
// request returns at once; its answer waits until the next poll(), which calls the listeners on the
// loop. 15 s for the whole exchange, answers over 64 KiB and redirects count as network failures,
// only http and https. Destroying the client aborts what is under way without calling listeners.
#pragma once
#include <memory>

#include "engine/net/http.h"

namespace engine {

struct FetchHttpOptions {  // bounds of every request, as on the desktop
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = 64 * 1024;
};

std::unique_ptr<HttpClient> makeFetchHttpClient(const FetchHttpOptions& options = {});

}  // namespace engine
