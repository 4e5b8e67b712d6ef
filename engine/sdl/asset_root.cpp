/*
 * Finds the asset folder by listing candidate places in order of preference and taking the first
 * that is complete. Empty strings stand for "unknown" throughout: an unknown folder adds no place,
 * and an empty result means no place qualified.
 */
#include "engine/sdl/asset_root.h"

#include <SDL.h>

#include <filesystem>

// The build passes the install's layout (GNU install folders); a build that installs nothing (the
// browser's) looks beside the program alone.
#ifndef KZ_ASSETS_FROM_PROGRAM
#define KZ_ASSETS_FROM_PROGRAM ""
#endif
#ifndef KZ_INSTALLED_ASSETS
#define KZ_INSTALLED_ASSETS ""
#endif

namespace engine {

namespace {

bool holdsAssets(const std::string& folder) {
    // With an error code, a missing or unreadable folder counts as absent instead of throwing.
    std::error_code ec;
    for (const char* part : {"graphics", "sounds", "fonts", "themes"})
        if (!std::filesystem::is_directory(std::filesystem::path(folder) / part, ec)) return false;
    return true;
}

}  // namespace

std::vector<std::string> assetSearchPlaces(const std::string& programFolder,
                                           const std::string& installedFolder) {
    std::vector<std::string> places;
    if (!programFolder.empty()) {
        const std::filesystem::path program(programFolder);
        places.push_back((program / "assets").lexically_normal().string());
        // Joining an empty setting would offer the program's own folder. With "../share/kenzuli",
        // a program in /usr/bin/ gives /usr/share/kenzuli, worked out on the text alone without
        // following links.
        if (*KZ_ASSETS_FROM_PROGRAM)
            places.push_back((program / KZ_ASSETS_FROM_PROGRAM).lexically_normal().string());
    }
    if (!installedFolder.empty()) places.push_back(installedFolder);
    return places;
}

std::string configuredAssetFolder() {
    return KZ_INSTALLED_ASSETS;
}

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    // SDL hands over this buffer, so it is freed once copied.
    SDL_free(base);
    return folder;
}

std::string findAssetRoot(const std::string& programFolder, const std::string& installedFolder) {
    for (const std::string& place : assetSearchPlaces(programFolder, installedFolder))
        if (holdsAssets(place)) return place;
    return "";
}

std::string findAssetRoot() {
    return findAssetRoot(programFolder(), configuredAssetFolder());
}

}  // namespace engine
