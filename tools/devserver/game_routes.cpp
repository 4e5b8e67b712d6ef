/*
 * Imitates the game's time service and its partner service on top of the shared State. Each
 * handler fetches the failure in force for its service, lets playFailure replace the answer, and
 * otherwise does the real work, with some modes changing one detail of the result. Refusals travel
 * as status 0 inside the JSON, not as an HTTP error. The routes capture State by reference, so it
 * must outlive the server's use of them.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "routes.h"
#include "text.h"

namespace devserver {
namespace {

using nlohmann::json;
using Fields = std::map<std::string, std::string>;

// Names come from the request: an invalid UTF-8 byte must not make dump() throw.
std::string toText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The failures both services play; true when the answer is complete without the service's own work.
bool playFailure(const Failure& failure, httplib::Response& res) {
    // Slowness is only a delay: the switch below then takes its default branch, and the service
    // answers as usual.
    if (failure.mode == Mode::slow) std::this_thread::sleep_for(std::chrono::milliseconds(failure.slowMs));
    switch (failure.mode) {
        case Mode::noJson:
            res.set_content("<html>oops</html>", "text/html");
            return true;
        case Mode::huge:
            res.set_content(std::string(failure.hugeBytes, 'x'), "text/plain");
            return true;
        case Mode::hugeChunked: {
            // Copied into the provider, which runs after this function has returned and the
            // caller's failure is gone.
            const std::size_t total = failure.hugeBytes;
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    // The offset counts the bytes already sent; done() ends the chunked body, and
                    // without it the client would keep waiting.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // The last piece is shortened to fit: a total of 40000 goes out as 16384,
                    // 16384 and 7232 bytes.
                    const std::string chunk(std::min<std::size_t>(16384, total - offset), 'x');
                    return sink.write(chunk.data(), chunk.size());
                });
            return true;
        }
        default:
            return false;
    }
}

json refusal(const std::string& bulk) {
    return {{"status", 0}, {"bulk", bulk}};
}

json notFound(const std::string& name) {
    return refusal("No KVG character named " + name + " was found.");
}

// Tests presence only, so an empty field passes. The callers rely on it before using at(), which
// throws for a missing key.
bool hasAll(const Fields& fields, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) { return fields.count(key) != 0; });
}

json answerCheck(State& state, const Fields& fields, bool repsAsString) {
    if (!hasAll(fields, {"deviceID", "checkUser", "hash"})) return refusal("Invalid request.");
    const std::string& name = fields.at("checkUser");
    // The digest covers the values joined without separators, in this order, with the shared
    // secret last; a client has to join them the same way.
    if (fields.at("hash") != sha1Hex(fields.at("deviceID") + name + config::partnerSharedSecret))
        return refusal("Invalid request signature.");
    if (!state.knowsUser(name)) return notFound(name);
    const long long reps = state.checkUser(name);
    return {{"status", 1},
            {"bulk", "User found"},
            {"cur_reps", repsAsString ? json(std::to_string(reps)) : json(reps)}};
}

// Checks run from form to content: fields, signature, user, amount. Only a request that passes
// them all reaches receive, the one call that books points.
json answerPoints(State& state, const Fields& fields) {
    if (!hasAll(fields, {"deviceID", "user", "points", "curReps", "hash"}))
        return refusal("Invalid request.");
    const std::string& name = fields.at("user");
    const std::string& points = fields.at("points");
    const std::string& curReps = fields.at("curReps");
    // points and curReps are hashed as the text that was sent, before any parsing, so "5" and
    // "5.00" need different digests.
    if (fields.at("hash") !=
        sha1Hex(fields.at("deviceID") + name + points + curReps + config::partnerSharedSecret))
        return refusal("Invalid request signature.");
    if (!state.knowsUser(name)) return notFound(name);
    const auto cents = parseCents(points);
    if (!cents) return refusal("Invalid points amount.");
    // receive has the last word: it can still find the user unknown, or curReps outdated, which
    // leaves the switch for the refusal at the end.
    switch (state.receive(name, curReps, *cents)) {
        case Receipt::received:
            return {{"status", 1}, {"bulk", "Points received."}};
        case Receipt::unknownUser:
            return notFound(name);
        case Receipt::outdated:
            break;
    }
    return refusal("Outdated request, please check the user again.");
}

}  // namespace

void addGameRoutes(httplib::Server& server, State& state) {
    server.Get("/zorvix/appTimestamp\\.php", [&state](const httplib::Request&, httplib::Response& res) {
        // Fetched once per request, so every decision below sees the same mode.
        const Failure failure = state.failureFor(Service::time);
        if (playFailure(failure, res)) return;
        const long long now = state.now();
        const std::string timeText = std::to_string(now);
        // A wrong digest still looks right: the digest of the next second.
        const std::string hashed = failure.mode == Mode::wrongDigest ? std::to_string(now + 1) : timeText;
        json answer;
        // This answer has no status field, so stringStatus changes the type of the time instead.
        answer["time"] = failure.mode == Mode::stringStatus ? json(timeText) : json(now);
        // For time 1000 the digest is taken over "1000-" and the salt. Under wrongDigest it is
        // taken over "1001-" and the salt, while the time field still says 1000.
        answer["hash"] = sha1Hex(hashed + "-" + config::timeHashSalt);
        res.set_content(toText(answer), "application/json");
    });

    server.Post("/zorvix/kenzuli\\.php", [&state](const httplib::Request& req, httplib::Response& res) {
        const Fields fields = decodeForm(req.body);
        // checkUser wins when both fields are present, as it does in the choice of answer below;
        // the two have to agree, or a failure would hit the wrong service. A request with neither
        // field counts as a check.
        const bool points = !fields.count("checkUser") && fields.count("user");
        const Failure failure = state.failureFor(points ? Service::partnerPoints : Service::partnerCheck);
        // Returning here skips the work as well as the answer, so no points are booked when a
        // failure replaces the reply.
        if (playFailure(failure, res)) return;
        json answer = fields.count("checkUser") ? answerCheck(state, fields, failure.mode == Mode::stringReps)
                      : fields.count("user")    ? answerPoints(state, fields)
                                                : refusal("Invalid request.");
        // The work is done as usual; only the type of a successful status differs.
        if (failure.mode == Mode::stringStatus && answer["status"] == 1) answer["status"] = "1";
        res.set_content(toText(answer), "application/json");
    });
}

}  // namespace devserver
