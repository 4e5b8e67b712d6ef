// How long the event thread spends inside the HTTP client while https requests run: the worst single
// call (a request started or a poll) over many requests, against a loopback TLS server whose
// certificate a test authority signed. A frame has 16.7 ms; the client's share should stay under 2 ms.
// Read "worst_call_ms" (and "calls_over_2ms"), not the iteration time, which waits on the server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/curl_http.h"
#include "support/tls_server.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Worst {
    double worstMs = 0;
    long over2ms = 0;
    template <typename F>
    void time(F&& call) {
        const auto before = Clock::now();
        call();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        worstMs = std::max(worstMs, ms);
        over2ms += ms > 2.0;
    }
    void report(benchmark::State& state) const {
        state.counters["worst_call_ms"] = worstMs;
        state.counters["calls_over_2ms"] = static_cast<double>(over2ms);
    }
};

// One GET, polled as the loop would (about every millisecond) until it is answered.
bool request(engine::HttpClient& client, const std::string& url, Worst& worst) {
    bool ok = false, done = false;
    worst.time([&] {
        client.get(url, [&](const engine::HttpResponse& r) {
            ok = !r.networkError && r.body == "pong";
            done = true;
        });
    });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done && Clock::now() < deadline) {
        worst.time([&] { client.poll(); });
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return ok;
}

// A new client for every request: the first handshake of a run, CA store loaded from the file.
void firstHandshake(benchmark::State& state, bool systemSizedStore) {
    nettest::TlsServer server;
    if (!server.running()) return state.SkipWithError("TLS server did not start");
    engine::CurlHttpOptions options;
    options.caFile = systemSizedStore ? server.systemBundleWithTestCa() : server.caFile();
    Worst worst, teardown;
    for (auto _ : state) {
        auto client = engine::makeCurlHttpClient(options);
        if (!request(*client, server.url("/ping"), worst)) return state.SkipWithError("request failed");
        teardown.time([&] { client.reset(); });  // once, at exit, not in a frame
    }
    worst.report(state);
    state.counters["teardown_worst_ms"] = teardown.worstMs;
}

// One client for the run, as the game has: requests after the first find a kept connection, or with
// keepAlive off a new connection that resumes the TLS session.
void laterRequests(benchmark::State& state, bool keepAlive, bool systemSizedStore) {
    nettest::TlsServer server(keepAlive);
    if (!server.running()) return state.SkipWithError("TLS server did not start");
    engine::CurlHttpOptions options;
    options.caFile = systemSizedStore ? server.systemBundleWithTestCa() : server.caFile();
    auto client = engine::makeCurlHttpClient(options);
    Worst first;
    if (!request(*client, server.url("/ping"), first)) return state.SkipWithError("first request failed");
    Worst worst;
    for (auto _ : state)
        if (!request(*client, server.url("/ping"), worst)) return state.SkipWithError("request failed");
    worst.report(state);
    state.counters["first_request_worst_call_ms"] = first.worstMs;
}

void httpsFirstHandshakeTestCa(benchmark::State& s) {
    firstHandshake(s, false);
}
void httpsFirstHandshakeSystemSizedStore(benchmark::State& s) {
    firstHandshake(s, true);
}
void httpsKeptConnection(benchmark::State& s) {
    laterRequests(s, true, true);
}
void httpsNewConnectionResumedSession(benchmark::State& s) {
    laterRequests(s, false, true);
}

}  // namespace

BENCHMARK(httpsFirstHandshakeTestCa)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(httpsFirstHandshakeSystemSizedStore)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(httpsKeptConnection)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(httpsNewConnectionResumedSession)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_MAIN();
