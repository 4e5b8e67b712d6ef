/*
 * Installs an empty SDL log callback, then points stdout and stderr at /dev/null for the whole
 * process.
 */
#include "engine/sdl/silent_log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

void discard(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void silenceLogging() {
    SDL_LogSetOutputFunction(discard, nullptr);
    const char* keep = std::getenv("KENZULI_DEBUG_LOG");
    // SDL's log is already discarded here, so this keeps only stdout and stderr.
    if (keep && std::strcmp(keep, "1") == 0) return;
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0) return;
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

}  // namespace engine
