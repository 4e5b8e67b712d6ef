// The game in a web browser: the SDL platform on the page's canvas, driven by the browser's
// animation frames. The page hidden is the suspension (its save is on its way to IndexedDB before the
// hide event returns), shown again the resume, the page closed the exit; only in the tab that owns
// the game (web/one_tab.js). Fetch HTTP, the saved state in IndexedDB (engine/web/web_store.cpp),
// fingers as the only touches, and a hidden HTML input that brings up a phone's keyboard while a text
// field is edited.
#pragma once
#include <string>

#include "engine/frame_pacer.h"
#include "engine/sdl/window_platform.h"
#include "engine/web/page_record.h"

namespace engine {

class WebPlatform final : public SdlWindowPlatform {
  public:
    WebPlatform();
    ~WebPlatform() override;
    // Hands the loop to the browser: one frame() per animation frame, at most 60 a second (a
    // faster screen's other refreshes pass without a frame). Does not return.
    void run();

  protected:
    void presentFrame() override;  // draws, then updates the page's record of scenes and alerts
    void textEditingChanged(bool editing) override;  // focuses or blurs the hidden input

  private:
    static Options browserOptions();  // sets SDL's hints before SDL starts, sizes the window
    static void step(void* self);
    static void pageHidden(void* self);
    static void pageShown(void* self);
    static void pageClosed(void* self);
    static void gesture(void* self);
    static void typed(void* self, const char* utf8);
    static void erased(void* self);
    static void entered(void* self);  // the keyboard's Enter: the text input ends

    std::string lastScene_;       // the scene of the last frame drawn, for the page's start-up figures
    std::size_t lastAlerts_ = 0;  // alerts open at the last frame, for the page's record
    std::string lastAlertTitle_;  // the newest of them
    bool drawn_ = false;
    FramePacer pacer_;
    PageRecord record_;  // the content area and the buttons shown, for the tests driving the page
};

}  // namespace engine
