// What the page tells about the browser and the device it runs on.
#pragma once
#include <string>

namespace platform::web {

std::string deviceModel();  // "iPhone", "iPad" or "Android" from the browser's user agent, else "Desktop"
int viewportWidth();        // the canvas's size in CSS pixels (the page's, less the notch's unsafe area)
int viewportHeight();
inline constexpr const char* savedFolder = "/kenzuli/";  // kept in IndexedDB by the page
inline constexpr const char* assetRoot = "/assets";      // the packed graphics, fonts, sounds, themes

void syncSavedFolder();                   // stores the folder in IndexedDB if it changed; never waits
void markScene(const std::string& name);  // the page's record of each scene's first frame
void firstFrameDrawn();                   // takes down the loading indicator
void markAlerts(int open, const std::string& newestTitle);  // the page's record of the open alerts

}  // namespace platform::web
