// What the page keeps of the game's screen for the web tests and the web benchmark, which drive the
// page from outside: where the content area lies in CSS pixels (Module.kzScreen) and the buttons
// shown on windows, dialogs and alerts with their CSS boxes (Module.kzButtons), so that a test
// taps a button by its label on any screen. Written only when they change.
#pragma once
#include <string>

namespace engine {

class Display;

class PageRecord {
  public:
    void update(Display& display);  // after a frame was drawn

  private:
    std::string screen_, buttons_;  // as last written
};

}  // namespace engine
