/*
 * Hooks into a server before and after routing: the first handler answers every OPTIONS request
 * itself, the second marks the remaining answers for allowed origins. Each handler keeps its own
 * copy of the origin set.
 */
#include "cors.h"

namespace devserver {

namespace {
// A request without an Origin header reads as an empty string and is refused even under "*".
bool allowed(const std::set<std::string>& origins, const std::string& origin) {
    return !origin.empty() && (origins.count("*") || origins.count(origin));
}
}  // namespace

void addCors(httplib::Server& server, const std::set<std::string>& origins) {
    if (origins.empty()) return;
    server.set_pre_routing_handler([origins](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
        const std::string origin = req.get_header_value("Origin");
        if (allowed(origins, origin)) {
            // The request's own origin is returned rather than "*", so Vary tells caches that
            // answers differ by origin.
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
            res.set_header("Vary", "Origin");
        }
        // A refused origin also gets 204, but without the allow headers, and the browser then
        // withholds the real request.
        res.status = 204;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_post_routing_handler([origins](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        // A preflight was answered before routing; it runs through here as well.
        if (!allowed(origins, origin) || res.has_header("Access-Control-Allow-Origin")) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
    });
}

}  // namespace devserver
