// Music streamed from a file on a channel, short sounds held in memory, volumes.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sound {  // a short sound loaded whole into memory
  public:
    virtual ~Sound() = default;
};

class Audio {
  public:
    virtual ~Audio() = default;
    virtual std::shared_ptr<Sound> loadSound(const std::string& path) = 0;  // null when it fails
    virtual void play(const Sound& sound) = 0;  // once, on a free channel (never channel 1); overlaps
    // Streams a music file on `channel` (1-based), looping without end, fading in from silence.
    virtual void playMusic(const std::string& path, int channel, int fadeInMs) = 0;
    virtual void setMasterVolume(double v) = 0;  // 0..1, scales every channel
    virtual double masterVolume() const = 0;
    virtual void setChannelVolume(int channel, double v) = 0;  // 0..1
    virtual double channelVolume(int channel) const = 0;
    // While the application is suspended; the device itself stops until resumeAll.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Whether the device is playing: not while paused, nor while the master volume is 0 (then
    // nothing could be heard, and mixing silence would only spend the battery).
    virtual bool deviceRunning() const = 0;
};

// The build's own sound device: SDL_mixer on the desktop (engine/audio/mixer_audio.cpp), the
// page's Web Audio in the browser build (engine/web/web_audio.cpp); each build links one of them.
std::unique_ptr<Audio> makeDeviceAudio();

// Plays nothing: the headless platform's sound, and a machine's without a sound device.
class NullAudio : public Audio {
  public:
    std::shared_ptr<Sound> loadSound(const std::string& path) override;
    void play(const Sound&) override {}
    void playMusic(const std::string&, int, int) override {}
    void setMasterVolume(double v) override { master_ = v; }
    double masterVolume() const override { return master_; }
    void setChannelVolume(int channel, double v) override;
    double channelVolume(int channel) const override;
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    bool deviceRunning() const override { return !paused_ && master_ > 0; }

  private:
    double master_ = 1;
    bool paused_ = false;
    double channels_[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace engine
