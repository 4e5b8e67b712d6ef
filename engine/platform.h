// The one object through which the game reaches the engine: every service, the loop's frame step
// and the application's life-cycle events. Backends (sdl/, headless/) build it.
#pragma once
#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/device.h"
#include "engine/display.h"
#include "engine/net/http.h"
#include "engine/observer.h"
#include "engine/scenes.h"
#include "engine/text_receiver.h"
#include "engine/time.h"
#include "engine/timers.h"
#include "engine/tweens.h"

namespace toolkit {
class Ui;
}

namespace engine {

enum class SystemEvent { Start, Suspend, Resume, Exit };

class Platform {
  public:
    virtual ~Platform();

    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    Display& display() { return *display_; }
    Timers& timers() { return *timers_; }
    Tweens& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    Audio& audio() { return *audio_; }
    HttpClient& http() { return *http_; }
    Device& device() { return *device_; }
    toolkit::Ui& ui() { return *ui_; }  // widget toolkit, theme and alerts (once setUi has given one)
    bool hasUi() const { return static_cast<bool>(ui_); }
    // The game makes the toolkit (toolkit::makeUi) and hands it over: the engine itself neither links nor
    // includes it, and sends it typed text as a TextReceiver. A template, so that the toolkit's type
    // is complete where it is handed over and nowhere in the engine.
    template <class Toolkit>
    void setUi(std::unique_ptr<Toolkit> toolkit) {
        textReceiver_ = toolkit.get();
        ui_ = std::move(toolkit);
    }

    // Life-cycle events reach every listener, one event at a time; with none they are dropped.
    Subject<SystemEvent> systemEvents;
    // Tells the listeners of every event sent; Suspend also stops the loop, pauses the sound and
    // the requests' clocks, Resume starts them again.
    void sendSystemEvent(SystemEvent e);
    bool suspended() const { return suspended_; }

    // One turn of the loop: input and life-cycle events, finished HTTP answers, due timers, tweens,
    // frame listeners, drawing. While suspended only events are looked at.
    void frame();
    // Runs after each frame has been drawn and presented (start-up timing wants that moment, which
    // no frame listener sees: they run before the drawing).
    std::function<void()> onFramePresented;
    bool quitRequested() const { return quit_; }

  protected:
    Platform() = default;
    virtual void pumpEvents() = 0;    // the backend's input and life-cycle events
    virtual void presentFrame() = 0;  // draw the stage and show it
    void requestQuit() { quit_ = true; }
    // After the backend recomputed the screen metrics: everything placed against them is placed again.
    void screenChanged();

    std::unique_ptr<Clock> clock_;
    Random random_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Device> device_;
    std::shared_ptr<toolkit::Ui> ui_;  // shared: its deleter is kept, so the engine needs no complete type
    TextReceiver* textReceiver_ = nullptr;  // the toolkit, while there is one
    bool suspended_ = false;
    bool quit_ = false;
};

}  // namespace engine
