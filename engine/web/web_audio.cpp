#include "engine/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int kChannels = 16;
constexpr int kReserved = 2;  // channel 0 and the music's channel 1 never carry tap sounds

// clang-format off
// The page's side. Sounds are decoded once, as they are loaded, off the main thread; one played
// before its decoding ended is not heard (the loading scene loads them two seconds before play).
// A sound starts on the lowest free channel from 2, none when all are busy, at that channel's
// volume times the master volume; the music plays through a fade and a volume of its own.
EM_JS(int, kzAudioOpen, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try { context = new Context(); } catch (e) { return 0; }
    var a = Module.kzAudio = {context: context, wanted: true, buffers: [], busy: [], volumes: [],
                              master: 1, music: null, musicVolume: 1, musicRequest: 0};
    for (var c = 0; c < 16; c++) { a.volumes.push(1); a.busy.push(null); }
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = context;
    // The browser lets sound start only after a gesture, as SDL's own audio waited for.
    autoResumeAudioContext(context);
    // A gesture handler may wake the context while the game wants it quiet: quiet it again.
    context.addEventListener("statechange", function() {
        if (!a.wanted && context.state === "running") context.suspend();
    });
    a.decode = function(path, done) {
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) { return false; }
        var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        try { context.decodeAudioData(data, done, function() {}); } catch (e) {}
        return true;
    };
    return 1;
});
EM_JS(int, kzAudioLoad, (const char* path), {
    var a = Module.kzAudio, id = a.buffers.length;
    a.buffers.push(null);
    return a.decode(UTF8ToString(path), function(b) { a.buffers[id] = b; }) ? id : -1;
});
EM_JS(void, kzAudioPlay, (int id, int reserved), {
    var a = Module.kzAudio, buffer = a.buffers[id], context = a.context;
    if (!buffer || a.master <= 0) return;
    var channel = -1;
    for (var c = reserved; c < 16 && channel < 0; c++) if (!a.busy[c]) channel = c;
    if (channel < 0) return;
    var source = context.createBufferSource(), gain = context.createGain();
    source.buffer = buffer;
    gain.gain.value = a.volumes[channel] * a.master;
    source.connect(gain);
    gain.connect(context.destination);
    a.busy[channel] = gain;
    source.onended = function() { gain.disconnect(); if (a.busy[channel] === gain) a.busy[channel] = null; };
    source.start();
});
EM_JS(void, kzAudioVolumes, (int channel, double volume, double master, double musicVolume), {
    var a = Module.kzAudio;
    if (channel >= 0) a.volumes[channel] = volume;
    a.master = master;
    a.musicVolume = musicVolume;
    for (var c = 0; c < 16; c++) if (a.busy[c]) a.busy[c].gain.value = a.volumes[c] * master;
    if (a.music) a.music.volume.gain.value = musicVolume;
});
EM_JS(int, kzAudioMusic, (const char* path, int fadeInMs), {
    var a = Module.kzAudio, context = a.context, request = ++a.musicRequest;
    if (a.music) { try { a.music.source.stop(); } catch (e) {} a.music.volume.disconnect(); a.music = null; }
    return a.decode(UTF8ToString(path), function(buffer) {
        if (request !== a.musicRequest) return;  // another music was asked for meanwhile
        var source = context.createBufferSource(), fade = context.createGain(), volume = context.createGain();
        source.buffer = buffer;
        source.loop = true;
        var t = context.currentTime;  // stands still while the context is suspended: so does the fade
        fade.gain.setValueAtTime(fadeInMs > 0 ? 0 : 1, t);
        if (fadeInMs > 0) fade.gain.linearRampToValueAtTime(1, t + fadeInMs / 1000);
        volume.gain.value = a.musicVolume;
        source.connect(fade);
        fade.connect(volume);
        volume.connect(context.destination);
        source.start(t);
        a.music = {source: source, volume: volume};
    }) ? 1 : 0;
});
EM_JS(void, kzAudioRun, (int on), {
    var a = Module.kzAudio;
    a.wanted = !!on;
    // The page's gestures leave a held audio alone (web/page_phone.js); held by another cause (a tab
    // that lost the game), it stays held.
    if (!on) { a.held = !Module.kzAudioHeld; Module.kzAudioHeld = true; }
    else if (a.held) { a.held = false; Module.kzAudioHeld = false; }
    var done = function() {};
    if (on) a.context.resume().then(done, done); else a.context.suspend().then(done, done);
});
// clang-format on

struct WebSound : Sound {
    explicit WebSound(int id) : id(id) {}
    int id;  // the page's decoded buffer; -1 when silent
};

class WebAudio : public Audio {
  public:
    std::shared_ptr<Sound> loadSound(const std::string& path) override {
        if (!open()) return nullptr;
        const int id = kzAudioLoad(path.c_str());
        return id >= 0 ? std::make_shared<WebSound>(id) : nullptr;
    }

    void play(const Sound& sound) override {
        const auto* web = dynamic_cast<const WebSound*>(&sound);
        if (open() && web && web->id >= 0) kzAudioPlay(web->id, std::max(kReserved, musicChannel_ + 1));
    }

    void playMusic(const std::string& path, int channel, int fadeInMs) override {
        if (channel >= 0 && channel < kChannels) musicChannel_ = channel;
        if (!open()) return;
        applyVolumes(-1);
        kzAudioMusic(path.c_str(), std::max(0, fadeInMs));
    }

    void setMasterVolume(double v) override {
        master_ = std::clamp(v, 0.0, 1.0);
        applyVolumes(-1);
        applyRunning();
    }
    double masterVolume() const override { return master_; }

    void setChannelVolume(int channel, double v) override {
        if (channel < 0 || channel >= kChannels) return;
        channels_[channel] = std::clamp(v, 0.0, 1.0);
        applyVolumes(channel);
    }
    double channelVolume(int channel) const override {
        return channel >= 0 && channel < kChannels ? channels_[channel] : 0;
    }

    void pauseAll() override {
        suspended_ = true;
        applyRunning();
    }
    void resumeAll() override {
        suspended_ = false;
        applyRunning();
    }
    bool deviceRunning() const override { return state_ == State::open && !suspended_ && master_ > 0; }

  private:
    // The page's audio context is made when a sound is first asked for, not with the platform: making
    // it costs a browser tens of milliseconds that the game's start need not wait for.
    bool open() {
        if (state_ == State::untried) {
            state_ = kzAudioOpen() != 0 ? State::open : State::unavailable;
            if (state_ == State::open) {
                applyVolumes(-1);
                applyRunning();
            }
        }
        return state_ == State::open;
    }
    // As on the desktop, the master volume scales the music too.
    void applyVolumes(int channel) {
        if (state_ == State::open)
            kzAudioVolumes(channel, channel >= 0 ? channels_[channel] : 0, master_,
                           channels_[musicChannel_] * master_);
    }
    void applyRunning() {
        if (state_ != State::open) return;
        if (deviceRunning() != running_) kzAudioRun(deviceRunning() ? 1 : 0);
        running_ = deviceRunning();
    }

    enum class State { untried, open, unavailable };
    State state_ = State::untried;
    bool running_ = true;  // what the page was last told (a new context runs)
    double master_ = 1;
    double channels_[kChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int musicChannel_ = 1;
    bool suspended_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeWebAudio() {
    return std::make_unique<WebAudio>();
}

std::unique_ptr<Audio> makeDeviceAudio() {
    return makeWebAudio();
}

}  // namespace engine
