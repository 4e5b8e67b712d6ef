// Test helpers: the development server as a child process, and blocking waits on the async client.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace nettest {

// A server run as a child process whose standard output the test reads (where it listens). It is
// sent `deathSignal` when the test dies first, and SIGTERM when destroyed, which waits for it.
class ServerProcess {
  public:
    ServerProcess(std::vector<std::string> command, int deathSignal);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::string readLine(int timeoutMs);  // its next line of output, waiting at most `timeoutMs`

  private:
    pid_t pid_ = -1;
    int output_ = -1;  // read end of the child's stdout, kept open so it never meets a closed pipe
};

// Starts the devserver on a free loopback port and stops it when destroyed.
class DevServer {
  public:
    explicit DevServer(const std::vector<std::string>& arguments = {});  // extra command-line flags
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    bool running() const { return port_ > 0; }       // the listening line arrived
    int port() const { return port_; }               // the port it listens on
    std::string url(const std::string& path) const;  // "http://127.0.0.1:PORT" + path

  private:
    ServerProcess process_;
    int port_ = 0;
};

// Polls every millisecond until nothing is in flight; false when `timeout` passed first.
bool pollUntilIdle(engine::HttpClient& client, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// One request, waited for; a response with networkError when it does not finish within 10 s.
engine::HttpResponse fetch(engine::HttpClient& client, const std::string& url);
engine::HttpResponse fetchPost(engine::HttpClient& client, const std::string& url, const std::string& body);

int closedPort();                              // a loopback port on which nothing listens
std::string sha1Hex(const std::string& text);  // computed here, independent of the code under test

}  // namespace nettest
