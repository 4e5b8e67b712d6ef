#include <filesystem>
#include <fstream>
#include <random>

#include "engine/device.h"
#include "engine/storage/hex.h"

namespace engine {

namespace {
bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string loadOrCreateDeviceId(const std::string& userDataFolder) {
    std::filesystem::path file = std::filesystem::path(userDataFolder) / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        if (in >> id && isDeviceId(id)) return id;
    }
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 32; ++i) id += storage::hexDigit(entropy());
    // Written beside and renamed over, so a crash never leaves half an id behind.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << '\n';
        if (!out) return id;  // an unwritable folder: the id lasts for this run only
    }
    std::filesystem::rename(tmp, file, ec);
    return id;
}

}  // namespace engine
