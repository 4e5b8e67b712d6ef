/*
 * Serves the /__control endpoints, through which tests set the clock, choose failures, read
 * received points and reset the shared State; echo and redirect work without it. Handlers check
 * their parameters before they change State, so a request refused with 400 leaves it as it was.
 * The routes capture State by reference, so it has to outlive the server's use of them.
 */
#include <cctype>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "routes.h"
#include "text.h"

namespace devserver {
namespace {

using nlohmann::json;
using Handler = httplib::Server::Handler;

// Names and header values come from requests and may hold invalid UTF-8, which is replaced here
// instead of making dump() throw.
std::string toText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void answerJson(httplib::Response& res, const std::string& text) {
    res.set_content(text, "application/json");
}

void badRequest(httplib::Response& res, const std::string& message) {
    res.status = 400;
    answerJson(res, toText(json{{"error", message}}));
}

// Gives nothing for a parameter that is missing, empty, out of range or followed by other text,
// such as "10s". A caller that must tell missing from malformed has to ask has_param as well. A
// minus sign is read only for signed types.
template <typename Number>
std::optional<Number> numberParam(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return std::nullopt;
    const std::string text = req.get_param_value(key);
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Tests reach the control endpoints with whichever method is at hand.
void route(httplib::Server& server, const std::string& pattern, const Handler& handler) {
    server.Get(pattern, handler);
    server.Post(pattern, handler);
}

// set takes precedence when both parameters are present, and with neither the clock is only read.
// The answer carries the resulting time in each case, so a test can use it without asking again.
void moveClock(State& state, const httplib::Request& req, httplib::Response& res) {
    long long now = 0;
    if (req.has_param("set")) {
        const auto value = numberParam<long long>(req, "set");
        if (!value) return badRequest(res, "set wants Unix seconds");
        now = state.setTime(*value);
    } else if (req.has_param("advance")) {
        const auto value = numberParam<long long>(req, "advance");
        if (!value) return badRequest(res, "advance wants seconds");
        now = state.advanceTime(*value);
    } else {
        now = state.now();
    }
    answerJson(res, toText(json{{"time", now}}));
}

void setMode(State& state, const httplib::Request& req, httplib::Response& res) {
    const auto mode = parseMode(req.get_param_value("set"));
    if (!mode) return badRequest(res, "unknown mode");
    // Without the parameter the failure covers every scope. Both branches yield an optional, so
    // the one test below is enough.
    const auto scope = req.has_param("scope") ? parseScope(req.get_param_value("scope")) : Scope::all;
    if (!scope) return badRequest(res, "unknown scope");
    const auto slowMs = numberParam<int>(req, "ms");
    const auto hugeBytes = numberParam<std::size_t>(req, "bytes");
    // An empty optional may mean missing or malformed, and has_param tells which: a missing value
    // is passed on empty, a malformed one is refused. Negative bytes need no test here, since
    // numberParam reads no minus sign into a size_t.
    if ((req.has_param("ms") && (!slowMs || *slowMs < 0)) || (req.has_param("bytes") && !hugeBytes))
        return badRequest(res, "bad ms or bytes");
    state.setFailure(*mode, *scope, slowMs, hugeBytes);
    answerJson(res, state.describeFailure());
}

// The total is written by hand: "12.50" keeps its two decimals, which a double would drop.
void received(State& state, const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("user")) return badRequest(res, "user wanted");
    const std::string name = req.get_param_value("user");
    // The object is joined by hand, but the name still goes through toText, which adds the quotes
    // and escapes what is inside them. The amount goes in unquoted, as a JSON number.
    answerJson(res, "{\"user\":" + toText(json(name)) +
                        ",\"received\":" + formatCents(state.receivedCents(name)) + "}");
}

// The comma goes in front of every entry but the first, so an empty list still gives valid JSON:
// {"received":{}}.
void receivedAll(State& state, httplib::Response& res) {
    std::string text = "{\"received\":{";
    bool first = true;
    for (const auto& [name, cents] : state.allReceived()) {
        text += (first ? "" : ",") + toText(json(name)) + ":" + formatCents(cents);
        first = false;
    }
    answerJson(res, text + "}}");
}

void echo(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    json headers = json::object();
    for (const auto& [key, value] : req.headers) {
        std::string lower = key;
        // tolower is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Keys are in lower case so that a lookup does not depend on the client's spelling. Of a
        // header sent twice, the later value stays.
        headers[lower] = value;
    }
    // A long body comes back as its length and digest only, so the echo stays within a client's bound.
    json answer{{"method", req.method},
                {"headers", headers},
                {"bodyLength", body.size()},
                {"bodySha1", sha1Hex(body)}};
    if (body.size() <= 4096) answer["body"] = body;
    answerJson(res, toText(answer));
}

}  // namespace

void addControlRoutes(httplib::Server& server, State& state) {
    route(server, "/__control/time", [&state](const auto& req, auto& res) { moveClock(state, req, res); });
    route(server, "/__control/mode", [&state](const auto& req, auto& res) { setMode(state, req, res); });
    route(server, "/__control/received", [&state](const auto& req, auto& res) { received(state, req, res); });
    route(server, "/__control/received-all", [&state](const auto&, auto& res) { receivedAll(state, res); });
    // Answers with the failure description as it stands after the reset, in the same form as the
    // mode endpoint.
    route(server, "/__control/reset", [&state](const auto&, auto& res) {
        state.reset();
        answerJson(res, state.describeFailure());
    });
    server.Get("/__control/echo", [](const auto& req, auto& res) { echo(req, req.body, res); });
    // Read through a content reader: the plain handler refuses form bodies over 8 KiB with 413, and a
    // test needs one large enough (over 1 MiB) that libcurl would ask for "100 Continue".
    server.Post("/__control/echo", [](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
        std::string body;
        // The reader calls this for each piece before it returns, so body is complete afterwards.
        // Returning false would stop the reading.
        reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        // The collected body is passed on because req.body is not filled when a content reader is
        // used.
        echo(req, body, res);
    });
    // Uses the default redirect status, 302, and leads to the time route that addGameRoutes
    // registers.
    route(server, "/__control/redirect",
          [](const auto&, auto& res) { res.set_redirect("/zorvix/appTimestamp.php"); });
}

}  // namespace devserver
