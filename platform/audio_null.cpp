/*
 * Plays nothing and records the calls instead: played paths pile up in order, while music and
 * channel volumes keep only the latest values.
 */
#include "platform/audio.h"

namespace platform {

std::shared_ptr<Sound> NullAudio::loadSound(const std::string& path) {
    auto sound = std::make_shared<NullSound>();
    sound->path = path;
    return sound;
}

void NullAudio::play(const Sound& sound) {
    // A Sound of another type still gets an entry, with an empty path.
    const auto* s = dynamic_cast<const NullSound*>(&sound);
    played.push_back(s ? s->path : std::string());
}

void NullAudio::playMusic(const std::string& path, int channel, int fadeInMs) {
    musicPath = path;
    musicChannel = channel;
    musicFadeInMs = fadeInMs;
}

void NullAudio::setChannelVolume(int channel, double v) {
    // Channels count from 1: 16 lands in slot 15, while 0 or 17 is ignored.
    if (channel >= 1 && channel <= 16) channels_[channel - 1] = v;
}

double NullAudio::channelVolume(int channel) const {
    return channel >= 1 && channel <= 16 ? channels_[channel - 1] : 0;
}

}  // namespace platform
