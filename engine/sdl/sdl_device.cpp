/*
 * Describes the device from SDL's platform name and the given model, and settles on the folder for
 * saved data. The folder comes first, because the device id is loaded from it or created in it.
 * Afterwards only the pixel size in info_ changes.
 */
#include "engine/sdl/sdl_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#endif

namespace engine {

namespace {
// KENZULI_DATA_DIR lets tests keep their saved state apart from the player's.
std::string dataFolder(std::string folder) {
    // A folder passed in wins, then a non-empty environment variable, then SDL's per-user path,
    // and last the current directory.
    if (folder.empty()) {
        if (const char* env = std::getenv("KENZULI_DATA_DIR"); env && *env) {
            folder = env;
        } else if (char* pref = SDL_GetPrefPath("kenzuli", "kenzuli")) {
            folder = pref;
            SDL_free(pref);
        }
    }
    if (folder.empty()) folder = ".";
    // Callers can append a file name directly: "saves" becomes "saves/".
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    // With an error code this overload reports failure without throwing, and the path is returned
    // either way.
    std::filesystem::create_directories(folder, ec);
    return folder;
}
}  // namespace

SdlDevice::SdlDevice(int pixelWidth, int pixelHeight, std::string model, std::string dataFolder)
    : folder_(engine::dataFolder(std::move(dataFolder))) {
    const std::string sdlPlatform = SDL_GetPlatform();
    info_.platformName = sdlPlatform == "Android" ? "Android" : sdlPlatform == "iOS" ? "iOS" : "Desktop";
    // A browser reports "Emscripten": the model tells a phone's browser from a desktop's.
    if (model == "iPhone" || model == "iPad") info_.platformName = "iOS";
    if (model == "Android") info_.platformName = "Android";
    // Decided after the model: "Emscripten" with model "iPhone" is first "Desktop", then "iOS", so
    // not a desktop.
    info_.isDesktopEnvironment = info_.platformName == "Desktop";
    info_.model = std::move(model);
    info_.pixelWidth = pixelWidth;
    info_.pixelHeight = pixelHeight;
    info_.deviceId = loadOrCreateDeviceId(folder_);
}

void SdlDevice::setIdleTimerEnabled(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void SdlDevice::keepSavedState(std::function<void()> advise) {
#ifdef __EMSCRIPTEN__
    web::keepSavedState(std::move(advise));
#else
    (void)advise;  // a desktop keeps its files
#endif
}

void SdlDevice::setPixelSize(int width, int height) {
    info_.pixelWidth = width;
    info_.pixelHeight = height;
}

}  // namespace engine
