// The heap allocations of a steady frame of the game scene (80 stars falling and turning, the big
// star and its back-light turning, the header drawn): counted through malloc, so that SDL's, the C++
// library's and the game's own all show, with C++ `new` as their share. A steady frame is one in
// which nothing new happens; the tick that makes a star and the frame after a touch are not. On the
// software renderer (headless) and in a window on OpenGL, there on the game's thread only.
#include <benchmark/benchmark.h>

#include "support/malloc_counter.h"
#include "support/running_game.h"

namespace {

using namespace benchsupport;

void report(benchmark::State& state, const Allocations& frames, long long frameCount,
            const Allocations& ticks, long long tickCount) {
    state.counters["mallocs_per_frame"] = static_cast<double>(frames.mallocs) / frameCount;
    state.counters["news_per_frame"] = static_cast<double>(frames.news) / frameCount;
    state.counters["mallocs_per_tick"] = tickCount ? static_cast<double>(ticks.mallocs) / tickCount : 0;
}

void add(Allocations& to, const Allocations& a) {
    to.mallocs += a.mallocs;
    to.news += a.news;
}

// Frames drawn at 640 x 960 by the software renderer; ticks by hand between them, counted apart.
void steadyGameFrame(benchmark::State& state) {
    RunningGame g(640, 960);
    g.own("Student", 3);
    g.fillWithStars();
    g.platform->render();  // the reused buffers have their size, the texts their textures
    Allocations frames, ticks;
    long long frameCount = 0, tickCount = 0;
    double sinceTick = 0;
    for (auto _ : state) {
        startCounting();
        g.platform->advance(frameMs);
        g.platform->render();
        add(frames, stopCounting());
        ++frameCount;
        sinceTick += frameMs;
        if (sinceTick >= manualTickMs()) {
            sinceTick -= manualTickMs();
            startCounting();
            g.tick();
            add(ticks, stopCounting());
            ++tickCount;
        }
        if (frameCount % 600 == 0) g.dropRequests();
    }
    report(state, frames, frameCount, ticks, tickCount);
    state.counters["stars"] = static_cast<double>(g.fallingStars());
}
BENCHMARK(steadyGameFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same in the game's window on OpenGL: the loop's whole frame, present included. The ticks run
// by the window's own clock between frames, counted apart.
void steadyGameFrameGL(benchmark::State& state) {
    WindowGame g;
    if (!g.error().empty()) return state.SkipWithError(g.error().c_str());
    g.fillWithStars();
    Allocations frames, ticks;
    long long frameCount = 0, tickCount = 0;
    double nextTick = g.window->clock().millis();
    for (auto _ : state) {
        startCounting();
        g.window->frame();
        add(frames, stopCounting());
        ++frameCount;
        if (g.window->clock().millis() >= nextTick) {
            nextTick += manualTickMs();
            startCounting();
            g.tick();
            add(ticks, stopCounting());
            ++tickCount;
        }
    }
    report(state, frames, frameCount, ticks, tickCount);
    state.counters["stars"] = static_cast<double>(g.fallingStars());
    state.SetLabel(g.rendererName());
}
// A fixed count: each run of the function launches the game anew and waits out the stars' fall.
BENCHMARK(steadyGameFrameGL)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
