// Silent sound that remembers what the game asked to hear.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class RecordingAudio : public NullAudio {
  public:
    struct RecordedSound : Sound {
        std::string path;
    };
    std::shared_ptr<Sound> loadSound(const std::string& path) override;
    void play(const Sound& sound) override;
    void playMusic(const std::string& path, int channel, int fadeInMs) override;

    std::vector<std::string> played;  // paths of the sounds played, in order
    std::string musicPath;
    int musicChannel = 0, musicFadeInMs = 0;
};

}  // namespace engine
