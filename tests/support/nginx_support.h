// The game's nginx configuration (deploy/nginx) on loopback for tests: the time server alone, over
// https with a certificate authority made for the run (scripts/nginx_local.py), on a free port.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "support/devserver_support.h"

namespace nettest {

class NginxServer {
  public:
    // Signs its answers with `salt`, written to a file of its own; without one the file is missing.
    explicit NginxServer(const std::optional<std::string>& salt);
    ~NginxServer();  // stops nginx and removes its folder
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool running() const { return !url_.empty(); }
    const std::string& url() const { return url_; }        // "https://127.0.0.1:PORT"
    const std::string& caFile() const { return caFile_; }  // the test authority's certificate (PEM)

  private:
    std::string folder_, url_, caFile_;
    std::unique_ptr<ServerProcess> process_;
};

}  // namespace nettest
