// What the game may ask of the device it runs on.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct DeviceInfo {
    std::string platformName = "Desktop";     // "Android", "iOS" or "Desktop"
    bool isDesktopEnvironment = true;         // the desktop development environment, not a phone
    std::string deviceId;                     // stable per installation; never the raw machine id
    std::string model = "Desktop";            // e.g. "iPhone"
    int pixelWidth = 640, pixelHeight = 960;  // the screen (or window) in pixels
};

class Device {
  public:
    virtual ~Device() = default;
    virtual const DeviceInfo& info() const = 0;
    virtual void setStatusBarHidden(bool hidden) = 0;
    virtual void setIdleTimerEnabled(bool enabled) = 0;  // false: the screen never dims or locks
    virtual std::string userDataFolder() const = 0;      // where saved state lives, ends with '/'
    // The player has shown that their progress matters (a purchase): where the system may drop saved
    // state under storage pressure (a browser), it is asked to keep it. `advise` runs, at most once,
    // where only adding the game to the home screen would keep it.
    virtual void keepSavedState(std::function<void()> advise) { (void)advise; }
};

// On the desktop: a random id made once and kept in the user data folder.
std::string loadOrCreateDeviceId(const std::string& userDataFolder);

}  // namespace engine
