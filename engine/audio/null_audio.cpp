/*
 * Stands in for sound output: any path loads as an empty sound, and channel volumes are merely
 * remembered.
 */
#include "engine/audio/audio.h"

namespace engine {

std::shared_ptr<Sound> NullAudio::loadSound(const std::string&) {
    return std::make_shared<Sound>();
}

void NullAudio::setChannelVolume(int channel, double v) {
    // Channel 16 uses slot 15; numbers outside 1..16 are ignored.
    if (channel >= 1 && channel <= 16) channels_[channel - 1] = v;
}

double NullAudio::channelVolume(int channel) const {
    return channel >= 1 && channel <= 16 ? channels_[channel - 1] : 0;
}

}  // namespace engine
