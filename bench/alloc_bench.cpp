// The heap allocations of a steady frame of the game scene (80 stars falling and turning, the big
// star and its back-light turning, the header drawn): counted through malloc, so that SDL's, the C++
// library's and the game's own all show, with C++ `new` as their share. A steady frame is one in
// which nothing new happens; the tick that makes a star and the frame after a touch are not, nor
// the frame after a tick: the tick changed the balance, and that frame draws its new text (SDL_ttf
// lays it out and draws it into a new surface, SDL makes a texture of it). Ticks and the frames
// after them are counted apart. On the software renderer (headless) and in a window on OpenGL,
// there on the game's thread only.
#include <benchmark/benchmark.h>

#include "support/malloc_counter.h"
#include "support/running_game.h"

namespace {

using namespace benchsupport;

// What was counted over a number of frames (or ticks).
struct Tally {
    Allocations sum;
    long long count = 0;
    void add(const Allocations& a) {
        sum.mallocs += a.mallocs;
        sum.news += a.news;
        ++count;
    }
    double mallocs() const { return count ? static_cast<double>(sum.mallocs) / count : 0; }
    double news() const { return count ? static_cast<double>(sum.news) / count : 0; }
};

// Steady frames, the frames right after a tick, and the ticks.
struct Tallies {
    Tally steady, afterTick, ticks;
    void addFrame(const Allocations& a, bool tickBefore) { (tickBefore ? afterTick : steady).add(a); }
};

void report(benchmark::State& state, const Tallies& t) {
    state.counters["mallocs_per_frame"] = t.steady.mallocs();
    state.counters["news_per_frame"] = t.steady.news();
    state.counters["mallocs_after_tick"] = t.afterTick.mallocs();
    state.counters["news_after_tick"] = t.afterTick.news();
    state.counters["mallocs_per_tick"] = t.ticks.mallocs();
}

// Frames drawn at 640 x 960 by the software renderer; ticks by hand between them, counted apart.
void steadyGameFrame(benchmark::State& state) {
    RunningGame g(640, 960);
    g.own("Student", 3);
    g.fillWithStars();
    g.platform->render();  // the reused buffers have their size, the texts their textures
    Tallies t;
    long long frameCount = 0;
    double sinceTick = 0;
    bool ticked = false;
    for (auto _ : state) {
        startCounting();
        g.platform->advance(frameMs);
        g.platform->render();
        t.addFrame(stopCounting(), ticked);
        ticked = false;
        ++frameCount;
        sinceTick += frameMs;
        if (sinceTick >= manualTickMs()) {
            sinceTick -= manualTickMs();
            startCounting();
            g.tick();
            t.ticks.add(stopCounting());
            ticked = true;
        }
        if (frameCount % 600 == 0) g.dropRequests();
    }
    report(state, t);
    state.counters["stars"] = static_cast<double>(g.fallingStars());
}
BENCHMARK(steadyGameFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same in the game's window on OpenGL: the loop's whole frame, present included. The ticks run
// by the window's own clock between frames, counted apart.
void steadyGameFrameGL(benchmark::State& state) {
    WindowGame g;
    if (!g.error().empty()) return state.SkipWithError(g.error().c_str());
    g.fillWithStars();
    Tallies t;
    double nextTick = g.window->clock().millis();
    bool ticked = false;
    for (auto _ : state) {
        startCounting();
        g.window->frame();
        t.addFrame(stopCounting(), ticked);
        ticked = false;
        if (g.window->clock().millis() >= nextTick) {
            nextTick += manualTickMs();
            startCounting();
            g.tick();
            t.ticks.add(stopCounting());
            ticked = true;
        }
    }
    report(state, t);
    state.counters["stars"] = static_cast<double>(g.fallingStars());
    state.SetLabel(g.rendererName());
}
// A fixed count: each run of the function launches the game anew and waits out the stars' fall.
BENCHMARK(steadyGameFrameGL)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
