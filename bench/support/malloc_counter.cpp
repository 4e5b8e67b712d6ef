#include "malloc_counter.h"

#include <cerrno>
#include <cstddef>
#include <new>

// glibc's own allocator, under the names it keeps for a program that replaces malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Other threads (SDL's, Mesa's workers) keep allocating: only the counting thread counts, and a
// plain thread-local needs no allocation of its own.
thread_local bool counting = false;
thread_local long long mallocs = 0;
thread_local long long news = 0;

inline void counted() {
    if (counting) ++mallocs;
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    counted();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// C++ `new` is malloc underneath (counted there too); these only tell its share. (GCC cannot see
// that the replaced operator new is malloc underneath, hence the pragma.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting) ++news;
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete[](void* p) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    free(p);
}

namespace benchsupport {

void startCounting() {
    mallocs = news = 0;
    counting = true;
}

Allocations stopCounting() {
    counting = false;
    return {mallocs, news};
}

}  // namespace benchsupport
