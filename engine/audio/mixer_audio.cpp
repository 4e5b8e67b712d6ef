#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr int kReserved = 2;  // channel 0 and the music's channel 1 never carry tap sounds
constexpr int kMusicChannel = 1;

int mixVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// True on a Linux desktop that plainly has nothing to play sound on: no sound card and no sound
// server. Probing the real drivers there costs a start-up more than a tenth of a second for nothing.
bool plainlyWithoutSound() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        if (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
            std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec))
            return false;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return !cards || !std::getline(cards, first) || first.find("no soundcards") != std::string::npos;
#else
    return false;
#endif
}

// The open device. Sounds hold it as well, so that no chunk outlives the device it was made for.
class Device {
  public:
    static std::shared_ptr<Device> open() {
        if (plainlyWithoutSound()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (tryOpen()) return std::make_shared<Device>();
        // SDL does not fall back by itself when the chosen driver has no device (no sound card).
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (tryOpen()) return std::make_shared<Device>();
        return nullptr;
    }
    Device() : id_(findOpenDevice()) {}
    ~Device() {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Stops or starts the device itself, so that silence costs no mixing at all.
    void pause(bool on) {
        if (id_ != 0) SDL_PauseAudioDevice(id_, on ? 1 : 0);
    }

  private:
    // SDL_mixer 2.6 keeps its device's id to itself. SDL numbers opened devices from 2 (1 is the
    // old single-device interface) and the mixer's is the only one this process opens.
    static SDL_AudioDeviceID findOpenDevice() {
        for (SDL_AudioDeviceID id = 2; id < 64; ++id)
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
        return 0;
    }
    static bool tryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioDeviceID id_ = 0;
};

struct MixerSound : Sound {
    MixerSound(std::shared_ptr<Device> d, Mix_Chunk* c) : device(std::move(d)), chunk(c) {}
    ~MixerSound() override {
        if (chunk) Mix_FreeChunk(chunk);  // also stops the channels still playing it
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    std::shared_ptr<Device> device;
    Mix_Chunk* chunk;  // null while silent
};

class MixerAudio : public Audio {
  public:
    MixerAudio() : device_(Device::open()) {
        if (!device_) return;
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(kReserved);
        Mix_MasterVolume(mixVolume(master_));
        for (int c = 0; c < kChannels; ++c) Mix_Volume(c, mixVolume(channels_[c]));
    }
    ~MixerAudio() override {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
        }
    }

    std::shared_ptr<Sound> loadSound(const std::string& path) override {
        if (!device_) {
            std::error_code ec;
            return std::filesystem::is_regular_file(path, ec) ? std::make_shared<MixerSound>(nullptr, nullptr)
                                                              : nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return nullptr;
        return std::make_shared<MixerSound>(device_, chunk);
    }

    void play(const Sound& sound) override {
        const auto* mixerSound = dynamic_cast<const MixerSound*>(&sound);
        if (!device_ || !mixerSound || !mixerSound->chunk) return;
        Mix_PlayChannel(-1, mixerSound->chunk, 0);  // -1 when every free channel is busy: then no sound
    }

    // SDL_mixer plays music outside its channels; "channel 1" is its volume, kept here.
    void playMusic(const std::string& path, int channel, int fadeInMs) override {
        if (channel >= 0 && channel < kChannels) musicChannel_ = channel;
        if (!device_) return;
        if (musicChannel_ >= kReserved) Mix_ReserveChannels(musicChannel_ + 1);  // keep tap sounds off it
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
        }
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) return;
        applyMusicVolume();
        Mix_FadeInMusic(music_, -1, std::max(0, fadeInMs));
    }

    void setMasterVolume(double v) override {
        master_ = std::clamp(v, 0.0, 1.0);
        if (!device_) return;
        Mix_MasterVolume(mixVolume(master_));
        applyMusicVolume();
        applyDeviceState();
    }
    double masterVolume() const override { return master_; }

    void setChannelVolume(int channel, double v) override {
        if (channel < 0 || channel >= kChannels) return;
        channels_[channel] = std::clamp(v, 0.0, 1.0);
        if (!device_) return;
        Mix_Volume(channel, mixVolume(channels_[channel]));
        if (channel == musicChannel_) applyMusicVolume();
    }
    double channelVolume(int channel) const override {
        return channel >= 0 && channel < kChannels ? channels_[channel] : 0;
    }

    void pauseAll() override {
        suspended_ = true;
        if (!device_) return;
        Mix_Pause(-1);
        Mix_PauseMusic();
        applyDeviceState();
    }
    void resumeAll() override {
        suspended_ = false;
        if (!device_) return;
        Mix_Resume(-1);
        Mix_ResumeMusic();
        applyDeviceState();
    }
    bool deviceRunning() const override { return device_ && !suspended_ && master_ > 0; }

  private:
    // The device runs only while something can be heard: not while suspended, not with the
    // sound off (a master volume of 0 silences the music too).
    void applyDeviceState() { device_->pause(!deviceRunning()); }

    // The master volume scales chunk channels only, so the music gets it by hand.
    void applyMusicVolume() { Mix_VolumeMusic(mixVolume(channels_[musicChannel_] * master_)); }

    std::shared_ptr<Device> device_;  // null when silent
    Mix_Music* music_ = nullptr;
    double master_ = 1;
    double channels_[kChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int musicChannel_ = kMusicChannel;
    bool suspended_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio() {
    return std::make_unique<MixerAudio>();
}

std::unique_ptr<Audio> makeDeviceAudio() {
    return makeMixerAudio();
}

}  // namespace engine
