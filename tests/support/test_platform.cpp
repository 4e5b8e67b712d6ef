#include "support/test_platform.h"

#include <memory>

namespace engine {

// The base class gets a null client under realHttp, otherwise the fake one.
TestPlatform::TestPlatform(const Options& options)
    : HeadlessPlatform(options, options.realHttp ? nullptr : std::make_unique<FakeHttpClient>(),
                       std::make_unique<RecordingAudio>()) {}

FakeHttpClient& TestPlatform::fakeHttp() {
    // The reference cast throws std::bad_cast if http() is another type.
    return dynamic_cast<FakeHttpClient&>(http());
}

}  // namespace engine
