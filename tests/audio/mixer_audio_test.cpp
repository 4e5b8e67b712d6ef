// The SDL_mixer backend on SDL's dummy driver (set by ctest; the backend falls back to it anyway).
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "storage/temp_dir.h"

namespace {

// A mono 16-bit sine tone as a WAV file.
void writeTone(const std::string& path, double seconds, double hz) {
    // One channel of two-byte samples: 0.2 s gives 8820 samples and 17640 bytes of data.
    const uint32_t rate = 44100, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both lambdas write an integer's bytes as they lie in memory, which gives a valid WAV on a
    // little-endian host, the byte order RIFF uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, then come the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // In order: chunk size, PCM, one channel, samples per second, bytes per second (88200), bytes
    // per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate))));
}

class MixerAudioTest : public ::testing::Test {
  protected:
    // The tone must be on disk before lame reads it. A failed ASSERT in here makes GoogleTest skip
    // the test body, so no test goes on without its audio.
    void SetUp() override {
        writeTone(tone, 1.0, 440);
        writeTone(shortTone, 0.2, 660);
        // The game's own sound once it exists; until then one encoded here the same way.
        const std::string gameSound = std::string(KZ_ASSET_DIR) + "/sounds/sword1.mp3";
        if (std::filesystem::exists(gameSound)) {
            mp3 = gameSound;
        } else {
            ASSERT_EQ(std::system(("lame --quiet '" + tone + "' '" + mp3 + "'").c_str()), 0);
        }
        audio = engine::makeMixerAudio();
    }

    // Declared first because the paths below are initialized from it; audio comes last and so is
    // destroyed before it.
    kz_test::TempDir dir;
    std::string tone = dir.file("tone.wav"), shortTone = dir.file("short.wav"), mp3 = dir.file("tone.mp3");
    std::unique_ptr<engine::Audio> audio;
};

TEST_F(MixerAudioTest, OpensWithoutSoundDevice) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 0 means closed.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0) << Mix_GetError();
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    // An argument of -1 only asks for the number of channels and changes nothing.
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    audio.reset();
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0) << "the device stays open";
}

// A driver that cannot open stands for a machine without sound card.
TEST(MixerAudioFallback, FallsBackToTheDummyDriver) {
    // A hint set earlier in this process could outrank the environment variable set below.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    auto audio = engine::makeMixerAudio();
    // Restored before the assertions, since a failed ASSERT returns at once; a variable that was
    // unset is removed again rather than left empty.
    before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(MixerAudioTest, LoadsSoundsWhole) {
    EXPECT_TRUE(audio->loadSound(tone));
    EXPECT_TRUE(audio->loadSound(mp3)) << Mix_GetError();
    EXPECT_FALSE(audio->loadSound(dir.file("missing.mp3")));
    // The file exists and has the right extension, so the refusal must come from its content,
    // unlike the missing file above.
    kz_test::writeBytes(dir.file("text.mp3"), "not a sound at all");
    EXPECT_FALSE(audio->loadSound(dir.file("text.mp3")));
}

TEST_F(MixerAudioTest, TapSoundsOverlapEachOtherAndTheMusic) {
    audio->playMusic(tone, 1, 0);
    const auto a = audio->loadSound(mp3);
    const auto b = audio->loadSound(tone);
    ASSERT_TRUE(a && b);
    audio->play(*a);
    audio->play(*a);
    // Mix_Playing(-1) counts mix channels and not the music; the same sound played twice holds two
    // of them.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->play(*b);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(MixerAudioTest, TapSoundsNeverTakeTheReservedChannels) {
    const auto sound = audio->loadSound(tone);
    ASSERT_TRUE(sound);
    for (int i = 0; i < 20; ++i) audio->play(*sound);  // more than there are free channels
    // 16 channels less the reserved 0 and 1 leave 14. The tone lasts a second, far longer than the
    // loop, so no channel frees up meanwhile.
    EXPECT_EQ(Mix_Playing(-1), 14);
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(Mix_Playing(1), 0);
}

TEST_F(MixerAudioTest, MasterVolumeZeroSilencesAllButKeepsTheMusicChannelVolume) {
    audio->playMusic(mp3, 1, 0);
    audio->setMasterVolume(0.2);
    audio->setChannelVolume(1, 0.3);
    EXPECT_EQ(Mix_MasterVolume(-1), 26);  // 0.2 of 128
    // SDL_mixer's master volume does not reach the music, so the product has to go into the music
    // volume: 7.68 rounds to 8, where truncation would give 7.
    EXPECT_EQ(Mix_VolumeMusic(-1), 8);    // 0.3 x 0.2 of 128

    audio->setMasterVolume(0);
    EXPECT_EQ(audio->masterVolume(), 0);
    // The channel's own volume is kept apart from the master volume, so muting does not overwrite
    // it and the music returns to 8 below.
    EXPECT_EQ(audio->channelVolume(1), 0.3);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music plays on, unheard";

    audio->setMasterVolume(0.2);
    EXPECT_EQ(Mix_VolumeMusic(-1), 8);
    audio->setChannelVolume(1, 1.5);  // out of range: clamped
    EXPECT_EQ(audio->channelVolume(1), 1);
    // 1 x 0.2 of 128 is 25.6, rounded to 26.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);
}

TEST_F(MixerAudioTest, MusicFadesInAndLoops) {
    audio->playMusic(mp3, 1, 5000);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

    audio->playMusic(shortTone, 1, 0);  // replaces the first; 0.2 s long
    // Real time must pass because the mixer plays on its own thread; 600 ms is three lengths of
    // the tone, so music that did not loop would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music ended instead of looping";
}

TEST_F(MixerAudioTest, PauseAndResumeEverything) {
    audio->playMusic(tone, 1, 0);
    const auto sound = audio->loadSound(tone);
    audio->play(*sound);
    // SDL_mixer marks a paused channel with SDL_GetTicks(), and a mark of 0 reads as "not paused":
    // in a process that has only just started SDL the first millisecond must pass first.
    SDL_Delay(2);
    audio->pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

// The device the mixer opened (the process opens no other): SDL numbers such devices from 2.
SDL_AudioStatus deviceStatus() {
    // An id without an open device reports SDL_AUDIO_STOPPED, so the first other status, playing
    // or paused, is the mixer's.
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (const SDL_AudioStatus status = SDL_GetAudioDeviceStatus(id); status != SDL_AUDIO_STOPPED)
            return status;
    return SDL_AUDIO_STOPPED;
}

TEST_F(MixerAudioTest, TheDeviceItselfStopsWhileSuspendedOrWithTheSoundOff) {
    audio->playMusic(tone, 1, 0);
    audio->setMasterVolume(0.2);
    struct Step {
        const char* what;
        void (*act)(engine::Audio&);
        bool running;
    };
    // Each step acts on the state the one before it left. The device runs only while it is not
    // suspended and the volume is above zero, so neither a resume with the sound off nor a volume
    // set while suspended may start it.
    const Step steps[] = {
        {"playing", [](engine::Audio&) {}, true},
        {"suspended", [](engine::Audio& a) { a.pauseAll(); }, false},
        {"resumed", [](engine::Audio& a) { a.resumeAll(); }, true},
        {"sound off", [](engine::Audio& a) { a.setMasterVolume(0); }, false},
        {"suspended with the sound off", [](engine::Audio& a) { a.pauseAll(); }, false},
        {"resumed with the sound off", [](engine::Audio& a) { a.resumeAll(); }, false},
        {"sound on", [](engine::Audio& a) { a.setMasterVolume(0.2); }, true},
        {"suspended, then sound on", [](engine::Audio& a) { a.pauseAll(), a.setMasterVolume(0.5); }, false},
        {"resumed", [](engine::Audio& a) { a.resumeAll(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*audio);
        EXPECT_EQ(audio->deviceRunning(), step.running);
        // SDL is asked as well, so deviceRunning() has to agree with the real device.
        EXPECT_EQ(deviceStatus(), step.running ? SDL_AUDIO_PLAYING : SDL_AUDIO_PAUSED);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music waits, it is not stopped";
}

TEST_F(MixerAudioTest, SoundsMayBeFreedInAnyOrder) {
    auto playing = audio->loadSound(tone);
    auto kept = audio->loadSound(tone);
    audio->play(*playing);
    playing.reset();  // stops its channel
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio->play(*kept);
    audio.reset();  // the sound outlives the audio: the device closes with the last sound
    // Still open through the remaining sound alone; freeing that one brings the count to 0.
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    kept.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

}  // namespace
