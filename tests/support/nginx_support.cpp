#include "support/nginx_support.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace nettest {

NginxServer::NginxServer(const std::optional<std::string>& salt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kz-nginx-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    const std::string saltFile = folder_ + "/time-salt";
    if (salt) {
        std::ofstream(saltFile) << *salt << "\n";
        ::chmod(saltFile.c_str(), 0600);
    }
    // SIGTERM, not SIGKILL, if the test dies: the helper then stops its nginx. Neither is ours to
    // check: a sanitizer's preloaded runtime (make sanitize) stays out of them.
    process_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"/usr/bin/env", "-u", "LD_PRELOAD", "/usr/bin/python3", KZ_NGINX_LOCAL,
                                 "--folder", folder_, "--salt-file", saltFile},
        SIGTERM);
    // "site - time https://127.0.0.1:PORT ca FILE"
    std::istringstream line(process_->readLine(60000));
    std::string siteWord, site, timeWord, time, caWord, ca;
    line >> siteWord >> site >> timeWord >> time >> caWord >> ca;
    if (timeWord == "time" && time.rfind("https://127.0.0.1:", 0) == 0 && caWord == "ca") {
        url_ = time;
        caFile_ = ca;
    }
}

NginxServer::~NginxServer() {
    process_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace nettest
