// The toolkit is made of the engine's display objects, input and timers: inside the toolkit the
// engine's names are used as its own.
#pragma once

namespace engine {}

namespace toolkit {
using namespace engine;  // NOLINT(google-build-using-namespace): one layer built on the one below
}  // namespace toolkit
