// Command line of the development server: port, clock offset and the failure it plays.
#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// How the server misbehaves, so the game's failure paths can be driven end to end.
enum class Mode {
    normal,        // answers as the real servers do
    wrongDigest,   // time: a "hash" that does not match
    noJson,        // both: the body "<html>oops</html>" with status 200
    stringStatus,  // time: "time" as a string of digits; partner: "status" as a string
    stringReps,    // partner: "cur_reps" as a string of digits
    slow,          // both: the answer comes after slowMs milliseconds
    huge,          // both: a body of hugeBytes bytes with a Content-Length
    hugeChunked,   // both: a body of hugeBytes bytes in chunks, without a Content-Length
};

// Which requests a mode applies to: the time service's, the partner's (both of its requests), the
// partner's points requests alone (its user checks answered as usual), or all.
enum class Scope { time, partner, points, all };

std::optional<Mode> parseMode(std::string_view text);    // "wrong-digest" -> Mode::wrongDigest
std::optional<Scope> parseScope(std::string_view text);  // "time", "partner", "points" or "all"
const char* modeName(Mode mode);                         // the command-line spelling
const char* scopeName(Scope scope);                      // the command-line spelling

struct Options {
    int port = 0;                          // 0 = any free port
    long long timeOffset = 0;              // seconds added to the system clock
    Mode mode = Mode::normal;              // failure played from the start
    Scope scope = Scope::all;              // services the mode applies to
    int slowMs = 20000;                    // delay of Mode::slow
    std::size_t hugeBytes = 1024 * 1024;   // body length of the huge modes
    std::set<std::string> unknownUsers;    // character names the partner server does not know
    std::set<std::string> allowedOrigins;  // pages of other origins that may call us ("*": any)
};

// Reads argv over the defaults in `options`; false with a message in `error` on a bad argument.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

}  // namespace devserver
