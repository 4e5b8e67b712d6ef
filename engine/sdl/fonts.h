// Font names to TrueType files (fonts/fonts.json under the asset root) and open fonts by pixel size.
#pragma once
#include <map>
#include <string>

#include <SDL_ttf.h>

namespace engine {

class FontLibrary {
  public:
    explicit FontLibrary(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    TTF_Font* font(const std::string& name, int pixelSize);  // null when no file can be opened
    const std::string& fileFor(const std::string& name);     // the TTF a name maps to (after the fall-backs)

  private:
    std::string assetRoot_;
    bool tableRead_ = false;
    std::map<std::string, std::string> table_;              // name -> file under fonts/
    std::map<std::string, std::map<int, TTF_Font*>> open_;  // file -> pixel size -> font
    std::map<std::string, std::string> files_;              // name -> the file found for it, looked up once
    void readTable();
};

}  // namespace engine
