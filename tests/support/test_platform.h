// The headless platform with a test's network and sound: requests wait until the test answers
// them, and every sound played is remembered.
#pragma once
#include "engine/headless/headless_platform.h"
#include "support/fake_http.h"
#include "support/recording_audio.h"

namespace engine {

class TestPlatform final : public HeadlessPlatform {
  public:
    TestPlatform() : TestPlatform(Options{}) {}
    explicit TestPlatform(const Options& options);

    FakeHttpClient& fakeHttp();  // only without realHttp
    RecordingAudio& recordingAudio() { return static_cast<RecordingAudio&>(audio()); }
};

}  // namespace engine
