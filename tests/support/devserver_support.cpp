#include "support/devserver_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace nettest {

namespace {

std::vector<std::string> devserverCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{KZ_DEVSERVER_PATH, "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> command, int deathSignal) {
    std::vector<char*> argv;
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, deathSignal);  // no server outlives a crashed test
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) ::close(output_);
}

std::string ServerProcess::readLine(int timeoutMs) {
    std::string line;
    if (pid_ <= 0) return line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd watch{output_, POLLIN, 0};
        if (::poll(&watch, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(output_, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

DevServer::DevServer(const std::vector<std::string>& arguments)
    : process_(devserverCommand(arguments), SIGKILL) {
    const std::string line = process_.readLine(10000);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
}

std::string DevServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool pollUntilIdle(engine::HttpClient& client, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (client.inFlight() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {

engine::HttpResponse waitFor(engine::HttpClient& client, std::optional<engine::HttpResponse>& answer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer.value_or(engine::HttpResponse{true, 0, ""});
}

}  // namespace

engine::HttpResponse fetch(engine::HttpClient& client, const std::string& url) {
    std::optional<engine::HttpResponse> answer;
    client.get(url, [&answer](const engine::HttpResponse& response) { answer = response; });
    return waitFor(client, answer);
}

engine::HttpResponse fetchPost(engine::HttpClient& client, const std::string& url, const std::string& body) {
    std::optional<engine::HttpResponse> answer;
    client.post(url, body, [&answer](const engine::HttpResponse& response) { answer = response; });
    return waitFor(client, answer);
}

int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

std::string sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace nettest
