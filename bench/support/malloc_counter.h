// Counts the heap allocations of one thread while it asks: every malloc, calloc, realloc and aligned
// allocation of the process goes through this program's own definitions (glibc lets a program
// replace them), so SDL's, the C++ library's and the game's all count. Linked only into the
// benchmarks that measure allocations.
#pragma once

namespace benchsupport {

struct Allocations {
    long long mallocs = 0;  // every allocation through the C heap, C++ `new` included
    long long news = 0;     // of which through C++ `new`
};

void startCounting();        // from now on, count the allocations this thread makes
Allocations stopCounting();  // stop, and what was counted since startCounting

}  // namespace benchsupport
