// The HTTP routes of the development server.
#pragma once

#include <httplib.h>

#include "state.h"

namespace devserver {

// "/zorvix/appTimestamp.php" and "/zorvix/kenzuli.php", answered as the game's servers answer.
void addGameRoutes(httplib::Server& server, State& state);

// "/__control/..." endpoints through which tests move the clock, pick failures and read the totals.
void addControlRoutes(httplib::Server& server, State& state);

}  // namespace devserver
