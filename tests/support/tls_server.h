// A https server on loopback for tests and benchmarks: a certificate authority made for the run with
// the openssl command, a server certificate it signs for 127.0.0.1, and cpp-httplib's TLS server on
// a free port answering GET /ping with "pong".
#pragma once
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace nettest {

class TlsServer {
  public:
    // keepAlive false closes every connection after one answer, so each request makes a new one.
    explicit TlsServer(bool keepAlive = true);
    ~TlsServer();  // stops the server and removes the certificates
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string url(const std::string& path) const;        // "https://127.0.0.1:PORT" + path
    const std::string& caFile() const { return caFile_; }  // the test authority's certificate (PEM)
    // A file with the system's trusted certificates followed by the test authority: as large a
    // store to load as a phone's, yet this server is trusted.
    std::string systemBundleWithTestCa() const;

  private:
    std::string folder_, caFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace nettest
