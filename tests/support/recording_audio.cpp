/*
 * Logs the path of each sound played in call order and keeps just the latest music request.
 */
#include "support/recording_audio.h"

namespace engine {

std::shared_ptr<Sound> RecordingAudio::loadSound(const std::string& path) {
    auto sound = std::make_shared<RecordedSound>();
    sound->path = path;
    return sound;
}

void RecordingAudio::play(const Sound& sound) {
    // A Sound of another type is logged as an empty path, so the play still counts.
    const auto* s = dynamic_cast<const RecordedSound*>(&sound);
    played.push_back(s ? s->path : std::string());
}

void RecordingAudio::playMusic(const std::string& path, int channel, int fadeInMs) {
    musicPath = path;
    musicChannel = channel;
    musicFadeInMs = fadeInMs;
}

}  // namespace engine
