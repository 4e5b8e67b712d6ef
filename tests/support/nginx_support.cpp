#include "support/nginx_support.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/devserver_support.h"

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
    std::vector<std::string> words{"/usr/bin/python3", KZ_NGINX_LOCAL, "--folder", folder_,
                                   "--salt-file",      saltFile};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // it stops its nginx when a crashed test leaves it
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    if (pid_ < 0) return;

    // "site - time https://127.0.0.1:PORT ca FILE"
    std::istringstream line(readLine(output_, 60000));
    std::string siteWord, site, timeWord, time, caWord, ca;
    line >> siteWord >> site >> timeWord >> time >> caWord >> ca;
    if (timeWord == "time" && time.rfind("https://127.0.0.1:", 0) == 0 && caWord == "ca") {
        url_ = time;
        caFile_ = ca;
    }
}

NginxServer::~NginxServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) ::close(output_);
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

}  // namespace nettest
