// The local development server: the time server and the partner game's web service on loopback.
// Prints one line when it listens; errors go to stderr; secrets never leave the process.
#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <httplib.h>

#include "config/build_settings.h"
#include "cors.h"
#include "options.h"
#include "routes.h"
#include "state.h"

namespace {

constexpr const char* kUsage =
    "usage: devserver [--port N] [--time-offset S] [--mode MODE] [--mode-scope time|partner|all]\n"
    "                 [--slow-ms N] [--huge-bytes N] [--unknown-user NAME]... [--allow-origin ORIGIN]...\n"
    "modes: normal wrong-digest no-json string-status string-reps slow huge huge-chunked\n";

// cpp-httplib listens with a backlog of 5: a burst of connections (a test starting many requests at
// once) overflows it and the dropped ones wait a second for their retry. Linux lets a second listen()
// on the bound socket raise the backlog.
class DevHttpServer : public httplib::Server {
  public:
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stderr);
        return 0;
    }
    devserver::Options options;
    options.port = config::devServerPort;
    std::string error;
    if (!devserver::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "devserver: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    // A client that gives up on a long answer closes its end while we still write.
    std::signal(SIGPIPE, SIG_IGN);

    devserver::State state(options);
    DevHttpServer server;
    server.set_tcp_nodelay(true);
    // Slow answers hold a thread each; keep enough for several at once beside the quick ones.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    devserver::addCors(server, options.allowedOrigins);
    devserver::addGameRoutes(server, state);
    devserver::addControlRoutes(server, state);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    server.widenBacklog();
    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
