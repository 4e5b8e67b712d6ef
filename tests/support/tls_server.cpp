/*
 * Makes a throwaway CA and server certificate in a temporary folder, then answers /ping over TLS
 * from a thread of its own. The constructor returns at the first step that fails and leaves port_
 * at 0, which running() reports as false. The destructor therefore copes with a server, thread or
 * folder that was never made.
 */
#include "support/tls_server.h"

#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nettest {
namespace {

bool run(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
}

// A CA and a server certificate for 127.0.0.1 signed by it, made in `folder`.
bool makeCertificates(const std::string& folder) {
    const std::string d = "'" + folder + "'";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(folder + "/server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
    // The order matters: the last command signs server.csr with the CA's key, so both must exist.
    // The && chain stops at the first failure.
    return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Kenzuli Test CA' -keyout " + d +
               "/ca.key -out " + d + "/ca.pem") &&
           run("openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout " + d +
               "/server.key -out " + d + "/server.csr") &&
           run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
               "/ca.key -CAcreateserial -days 2 -extfile " + d + "/server.ext -out " + d + "/server.pem");
}

}  // namespace

TlsServer::TlsServer(bool keepAlive) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kz-tls-XXXXXX").string();
    // mkdtemp writes the real name over the X's, hence the mutable string.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    caFile_ = folder_ + "/ca.pem";
    if (!makeCertificates(folder_)) return;
    server_ = std::make_unique<httplib::SSLServer>((folder_ + "/server.pem").c_str(),
                                                   (folder_ + "/server.key").c_str());
    if (!server_->is_valid()) return;
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(keepAlive ? 1000 : 1);
    server_->Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Binding before the thread starts gives the port number here and lets the thread do nothing
    // but listen.
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits at most 200 x 5 ms, one second, for the thread to start listening.
    for (int i = 0; i < 200 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    port_ = port;
}

TlsServer::~TlsServer() {
    // stop() comes first because it makes listen_after_bind() return; join() would otherwise wait
    // forever.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

std::string TlsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TlsServer::systemBundleWithTestCa() const {
    const std::string bundle = folder_ + "/bundle.pem";
    std::ofstream out(bundle);
    out << std::ifstream("/etc/ssl/certs/ca-certificates.crt").rdbuf();
    out << std::ifstream(caFile_).rdbuf();
    return bundle;
}

}  // namespace nettest
