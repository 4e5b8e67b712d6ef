// Cross-origin answers for a game page served from another origin (the web build on its own port):
// preflights are answered, and every answer to an allowed origin says so.
#pragma once
#include <set>
#include <string>

#include <httplib.h>

namespace devserver {

// `origins` holds exact origins ("http://127.0.0.1:8000") or "*" for any; empty allows none.
void addCors(httplib::Server& server, const std::set<std::string>& origins);

}  // namespace devserver
