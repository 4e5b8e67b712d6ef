// What the page tells about the browser and the device it runs on.
#pragma once
#include <functional>
#include <string>

namespace engine::web {

std::string deviceModel();  // "iPhone", "iPad" or "Android" from the browser's user agent, else "Desktop"
int viewportWidth();        // the canvas's size in CSS pixels (the page's, less the notch's unsafe area)
int viewportHeight();
inline constexpr const char* savedFolder = "/kenzuli/";  // its files kept in IndexedDB by the page
inline constexpr const char* assetRoot = "/assets";      // the packed graphics, fonts, sounds, themes

void keepFile(const std::string& name);  // a file of the saved folder (not the store) kept as it is now
// Asks the browser to keep the saved state through storage pressure; `advise` runs, once for this
// browser, where only adding the game to the home screen would keep it (Safari on an iPhone or iPad).
void keepSavedState(std::function<void()> advise);
void markScene(const std::string& name);                    // the page's record of each scene's first frame
void firstFrameDrawn();                                     // takes down the loading indicator
void markAlerts(int open, const std::string& newestTitle);  // the page's record of the open alerts

}  // namespace engine::web
