// The real platform: an SDL window (resizable, vsync, 60 frames a second at most), the mouse or
// fingers as touches, the application's life-cycle, the build's sound device (SDL_mixer; Web Audio
// in a browser) and libcurl HTTP.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/platform.h"
#include "engine/sdl/asset_root.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;
class SdlDevice;

class SdlWindowPlatform : public Platform {
  public:
    struct Options {
        std::string assetRoot = findAssetRoot();  // beside the program or in its install
        std::string title = "Kenzuli";
        int width = 0, height = 0;      // window size in screen points; 0: from the desktop
        bool highDpi = false;           // draw at the screen's own pixel density
        std::string model = "Desktop";  // the device's model name (screen rules depend on it)
        std::string dataFolder;         // saved state; empty: the user's folder for the game
        bool windowLifeCycle = true;    // minimise and restore suspend and resume; false where the
                                        // backend has a life-cycle of its own (the page's)
    };
    SdlWindowPlatform();
    explicit SdlWindowPlatform(const Options& options);
    ~SdlWindowPlatform() override;
    SdlWindowPlatform(const SdlWindowPlatform&) = delete;
    SdlWindowPlatform& operator=(const SdlWindowPlatform&) = delete;

    bool ok() const { return window_ && sdl_; }  // false when no window or renderer could be made
    void run();                                  // frames until an exit; sleeps while suspended
    SDL_Window* window() const { return window_; }

  protected:
    void pumpEvents() override;  // SDL's events translated into queued input
    void presentFrame() override;
    void inputDispatched() override;  // looks whether a text field is being edited now
    // Whether a text field is being edited changed: the desktop starts or stops SDL's text input.
    virtual void textEditingChanged(bool editing);
    bool textEditing() const { return textEditing_; }  // a text field was being edited at the last look

  private:
    void translate(const SDL_Event& e);
    void translateWindow(unsigned char event);
    void translateMouse(const SDL_Event& e);
    void translateFinger(const SDL_Event& e);
    void translateKey(int key);
    void windowToPixels(double& x, double& y) const;  // they differ on high-density screens
    void touchAtPixel(TouchPhase phase, double px, double py, int id);
    void resized();

    SDL_Window* window_ = nullptr;
    SdlRenderer* sdl_ = nullptr;      // owned by renderer_
    SdlDevice* sdlDevice_ = nullptr;  // owned by device_
    bool sdlStarted_ = false;
    bool mouseDown_ = false;
    bool textEditing_ = false;
    bool windowLifeCycle_ = true;
    std::set<int> onStage_;               // touches that began on the game, not on a band beside it
    std::map<long long, int> fingerIds_;  // SDL finger -> our touch id (the mouse is 1)
    int nextFingerId_ = 2;
};

}  // namespace engine
