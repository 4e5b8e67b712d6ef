/*
 * Turns argv into an Options and maps modes and scopes to and from their command-line spellings.
 * Two tables hold the spellings, and both directions of lookup scan them, so a new mode or scope
 * needs one row there to be readable and printable. parseOptions walks the arguments in flag and
 * value pairs and stops at the first bad one, leaving a message for the caller to print.
 */
#include "options.h"

#include <charconv>
#include <utility>

namespace devserver {
namespace {

constexpr std::pair<Mode, const char*> kModes[] = {
    {Mode::normal, "normal"},
    {Mode::wrongDigest, "wrong-digest"},
    {Mode::noJson, "no-json"},
    {Mode::stringStatus, "string-status"},
    {Mode::stringReps, "string-reps"},
    {Mode::slow, "slow"},
    {Mode::huge, "huge"},
    {Mode::hugeChunked, "huge-chunked"},
};

constexpr std::pair<Scope, const char*> kScopes[] = {
    {Scope::time, "time"}, {Scope::partner, "partner"}, {Scope::points, "points"}, {Scope::all, "all"}};

// The whole text must be one number: "80" passes, while "80x" stops before the end and an empty
// text fails. On "80x" `out` has already become 80, so callers must not use it after false.
template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<Mode> parseMode(std::string_view text) {
    for (const auto& [mode, name] : kModes)
        if (text == name) return mode;
    return std::nullopt;
}

std::optional<Scope> parseScope(std::string_view text) {
    for (const auto& [scope, name] : kScopes)
        if (text == name) return scope;
    return std::nullopt;
}

const char* modeName(Mode mode) {
    for (const auto& [each, name] : kModes)
        if (each == mode) return name;
    // Reached only by a value that has no row in kModes.
    return "normal";
}

const char* scopeName(Scope scope) {
    for (const auto& [each, name] : kScopes)
        if (each == scope) return name;
    return "all";
}

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Tested before the flag is recognised, so an unknown flag standing last is reported as a
        // missing value.
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(flag);
            return false;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (flag == "--port") {
            // The number lands in options.port before its range is checked, so after a false
            // return `options` may hold rejected or partial values.
            ok = parseNumber(value, options.port) && options.port >= 0 && options.port <= 65535;
        } else if (flag == "--time-offset") {
            ok = parseNumber(value, options.timeOffset);
        } else if (flag == "--mode") {
            const auto mode = parseMode(value);
            ok = mode.has_value();
            if (ok) options.mode = *mode;
        } else if (flag == "--mode-scope") {
            const auto scope = parseScope(value);
            ok = scope.has_value();
            if (ok) options.scope = *scope;
        } else if (flag == "--slow-ms") {
            ok = parseNumber(value, options.slowMs) && options.slowMs >= 0;
        } else if (flag == "--huge-bytes") {
            ok = parseNumber(value, options.hugeBytes);
        } else if (flag == "--unknown-user") {
            // A set, so the flag may be repeated and duplicates collapse.
            options.unknownUsers.emplace(value);
        } else if (flag == "--allow-origin") {
            ok = value == "*" || value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
            if (ok) options.allowedOrigins.emplace(value);
        } else {
            error = "unknown option " + std::string(flag);
            return false;
        }
        if (!ok) {
            error = "bad value for " + std::string(flag) + ": " + std::string(value);
            return false;
        }
    }
    return true;
}

}  // namespace devserver
