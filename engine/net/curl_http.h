// The real HTTP client: libcurl's multi interface on a worker thread of its own, so that no DNS, TCP
// or TLS work runs on the event thread. poll(), once a frame on the event thread, never waits: it
// takes the answers the worker finished and calls their listeners, one at a time; a listener may
// start new requests but must not destroy the client. Destroying the client drops the requests
// still under way without calling their listeners.
//
// The bounds count awake time only: between suspend() and resume() the loop does not poll, and a
// request must not fail for time it could not use. Connections, TLS sessions and the parsed CA store
// are kept between requests, so a request to a server already met costs no new handshake.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http.h"

namespace engine {

struct CurlHttpOptions {           // bounds of every request, in awake time
    long connectTimeoutMs = 5000;  // give up when no connection (TLS included) is made within this time
    long totalTimeoutMs = 15000;   // give up when the whole exchange takes longer
    std::size_t maxBodyBytes = 64 * 1024;  // a longer answer counts as a network failure
    std::string caFile;                    // certificates trusted for https (PEM); empty: the system's
    std::function<double()> nowMs;         // a steady clock in ms for the bounds; empty: the system's
};

std::unique_ptr<HttpClient> makeCurlHttpClient();  // the client with the default bounds
std::unique_ptr<HttpClient> makeCurlHttpClient(const CurlHttpOptions& options);  // with other bounds (tests)

}  // namespace engine
