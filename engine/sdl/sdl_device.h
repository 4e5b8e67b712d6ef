// The device as SDL sees it: platform name, window size, user data folder, screen saver.
#pragma once
#include <string>

#include "engine/device.h"

namespace engine {

class SdlDevice final : public Device {
  public:
    // After SDL_Init; an empty `dataFolder` is the user's folder for the game.
    SdlDevice(int pixelWidth, int pixelHeight, std::string model = "Desktop", std::string dataFolder = "");
    const DeviceInfo& info() const override { return info_; }
    void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }  // the window has none
    void setIdleTimerEnabled(bool enabled) override;
    std::string userDataFolder() const override { return folder_; }
    void keepSavedState(std::function<void()> advise) override;  // in a browser: its persistent storage
    void setPixelSize(int width, int height);                    // the window was resized

  private:
    DeviceInfo info_;
    std::string folder_;
    bool statusBarHidden_ = false;
};

}  // namespace engine
