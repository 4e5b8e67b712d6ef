#include "engine/sdl/fonts.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
constexpr const char* fallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* fallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

FontLibrary::~FontLibrary() {
    if (!TTF_WasInit()) return;
    for (auto& [file, sizes] : open_)
        for (auto& [size, f] : sizes) TTF_CloseFont(f);
}

void FontLibrary::readTable() {
    tableRead_ = true;
    std::ifstream in(assetRoot_ + "/fonts/fonts.json");
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return;
    for (const auto& [name, file] : json.items())
        if (file.is_string()) table_[name] = file.get<std::string>();
}

const std::string& FontLibrary::fileFor(const std::string& name) {
    // Every text measured or drawn asks: looking at the disk each time made a tap cost a file system call.
    if (auto known = files_.find(name); known != files_.end()) return known->second;
    if (!tableRead_) readTable();
    std::string& file = files_[name];
    if (auto it = table_.find(name); it != table_.end()) {
        std::string path = assetRoot_ + "/fonts/" + it->second;
        if (isFile(path)) return file = path;
    }
    // Until our own fonts are in place the display names get a bold face, the rest a plain one.
    const bool display = name == "CF Samurai Bob" || name == "Last Ninja";
    return file = display ? fallbackBold : fallbackRegular;
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize) {
    // Looked up without copying a name: every text drawn asks.
    const std::string& file = fileFor(name);
    if (auto it = open_.find(file); it != open_.end())
        if (auto open = it->second.find(pixelSize); open != it->second.end()) return open->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && file != fallbackRegular) f = TTF_OpenFont(fallbackRegular, pixelSize);
    if (f) open_[file][pixelSize] = f;
    return f;
}

}  // namespace engine
