// The whole game on the headless platform, as a player drives it: one accepted game tick, one
// counted tap, a frame with 80 small stars falling, the balance label's redraws, filling the people
// band and a frame with the list open and scrolling. scripts/bench-report.sh reads the counters.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/tick.h"
#include "support/running_game.h"

namespace {

using namespace std::chrono;
using benchsupport::frameMs;
using benchsupport::RunningGame;
using benchsupport::WindowGame;

const double manualTickMs = benchsupport::manualTickMs();

// The last drawn frame's cost in the renderer: pixels filled against the screen's, objects left out.
void drawCounters(benchmark::State& state, engine::Display& display) {
    const auto& stats = display.frameStats();
    state.counters["pixels_filled"] = static_cast<double>(stats.pixelsFilled);
    state.counters["screens_filled"] =
        stats.screenPixels ? static_cast<double>(stats.pixelsFilled) / stats.screenPixels : 0;
    state.counters["objects_drawn"] = stats.objectsDrawn;
    state.counters["objects_skipped"] = stats.objectsSkipped;
}

// One accepted tick with 80 stars falling and a balance that grows: the save of every hundredth
// tick included, in its share.
void gameTick(benchmark::State& state) {
    RunningGame g;
    g.own("Student", 3);
    g.fillWithStars();
    long long accepted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.platform->advance(manualTickMs, manualTickMs);  // the falls go on between ticks
        if (accepted % 100 == 0) g.dropRequests();
        const long long before = g.tickCount();
        state.ResumeTiming();
        g.tick();
        state.PauseTiming();
        if (g.tickCount() != before + 1) state.SkipWithError("a tick was held back");
        ++accepted;
        state.ResumeTiming();
    }
    state.counters["stars"] = static_cast<double>(g.fallingStars());
}
BENCHMARK(gameTick)->Unit(benchmark::kMicrosecond);

// The tick that saves (every hundredth accepted one) on its own, wall time since it waits on the
// disk: 80 stars falling, the ninety-nine ticks between two saves run untimed. Its spread is what
// the player feels as a hitch, so the median, p99 and max are counters beside the mean.
void savingTick(benchmark::State& state) {
    RunningGame g;
    g.own("Student", 3);
    g.fillWithStars();
    std::vector<double> micros;
    for (auto _ : state) {
        while (g.tickCount() % scenes::autosavePeriod != 0) {
            g.platform->advance(manualTickMs, manualTickMs);
            g.tick();
        }
        g.platform->advance(manualTickMs, manualTickMs);
        g.dropRequests();
        const long long before = g.tickCount();
        const auto t0 = steady_clock::now();
        g.tick();
        const double seconds = duration<double>(steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        if (g.tickCount() != before + 1) state.SkipWithError("a tick was held back");
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["stars"] = static_cast<double>(g.fallingStars());
}
BENCHMARK(savingTick)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One counted tap on the big star: the consumed star, flash, pulse, streak, the rising value.
void countedTap(benchmark::State& state) {
    RunningGame g;
    g.own("Student", 3);
    g.platform->advance(3000);  // stars to tap
    for (auto _ : state) {
        state.PauseTiming();
        g.platform->advance(300);  // the last value has risen; two more stars fall
        g.dropRequests();
        const auto before = g.fallingStars();
        state.ResumeTiming();
        g.platform->tap(160, 240);
        state.PauseTiming();
        if (g.fallingStars() + 1 != before) state.SkipWithError("a tap did not count");
        state.ResumeTiming();
    }
}
BENCHMARK(countedTap)->Unit(benchmark::kMicrosecond);

// A frame of the game (events, timers, tweens, frame listeners) with 80 stars falling, without
// drawing; and the same frame drawn by the software renderer at 640 x 960.
void frameWith80Stars(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    RunningGame g(640, 960);
    g.own("Student", 3);
    g.fillWithStars();
    long long frames = 0;
    for (auto _ : state) {
        g.frame(draw);
        if (++frames % 600 == 0) {
            state.PauseTiming();
            g.dropRequests();
            state.ResumeTiming();
        }
    }
    state.counters["stars"] = static_cast<double>(g.fallingStars());
    if (draw) drawCounters(state, g.platform->display());
}
BENCHMARK(frameWith80Stars)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWith80Stars)->Arg(1)->Unit(benchmark::kMillisecond);

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// The same frame in the game's real window (SDL picks OpenGL; bench-report.sh runs it under Xvfb):
// what the player's machine draws, present included; wall time, and the game's thread's CPU.
void frameWith80StarsInAWindow(benchmark::State& state) {
    WindowGame g;
    if (!g.error().empty()) return state.SkipWithError(g.error().c_str());
    g.own("Student", 3);
    g.fillWithStars();
    const double cpu0 = threadCpuMs();
    for (auto _ : state) g.frame();
    state.counters["thread_cpu_ms"] = (threadCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["stars"] = static_cast<double>(g.fallingStars());
    drawCounters(state, g.window->display());
    state.SetLabel(g.rendererName());
}
// A fixed count: each run of the function launches the game anew and waits out the stars' fall.
BENCHMARK(frameWith80StarsInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The floor beside it: a window of the same size whose every frame is only cleared and presented,
// by SDL's renderer as the game's window has it (OpenGL, vsync asked for).
void windowFloor(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no video");
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960, 0);
    SDL_Renderer* r =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!r) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return state.SkipWithError("no window could be opened");
    }
    const double cpu0 = threadCpuMs();
    for (auto _ : state) {
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    state.counters["thread_cpu_ms"] = (threadCpuMs() - cpu0) / static_cast<double>(state.iterations());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(windowFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The same window with pictures drawn as their outlines and as whole quads, in turn: per
// iteration a block of frames each way, which goes first alternating, each block waited out
// (glFinish) so that its fill falls inside it. Per frame each way: real time, the process's CPU
// time (Mesa's llvmpipe fills on threads of its own) and this thread's; the ratios (outlines /
// quads) are the medians of the iterations' ratios.
void outlinesOrQuadsInAWindow(benchmark::State& state) {
    WindowGame g;
    if (!g.error().empty()) return state.SkipWithError(g.error().c_str());
    g.own("Student", 3);
    g.fillWithStars();
    auto& sdl = static_cast<engine::SdlRenderer&>(g.window->display().renderer());
    if (!sdl.drawsOutlines()) return state.SkipWithError("this renderer draws no outlines");
    struct Cost {
        double real = 0, process = 0, thread = 0;
    };
    auto now = [] {
        auto ms = [](clockid_t clock) {
            timespec t{};
            clock_gettime(clock, &t);
            return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
        };
        return Cost{ms(CLOCK_MONOTONIC), ms(CLOCK_PROCESS_CPUTIME_ID), ms(CLOCK_THREAD_CPUTIME_ID)};
    };
    constexpr int block = 8;
    Cost sums[2];
    double screens[2] = {0, 0};
    std::vector<double> ratios[3];
    auto run = [&](int outlines) {
        sdl.setDrawOutlines(outlines != 0);
        const Cost t0 = now();
        for (int i = 0; i < block; ++i) g.frame();
        benchsupport::finishDrawing(sdl.sdlRenderer());
        const Cost t1 = now();
        const Cost c{t1.real - t0.real, t1.process - t0.process, t1.thread - t0.thread};
        sums[outlines].real += c.real, sums[outlines].process += c.process, sums[outlines].thread += c.thread;
        const auto& stats = g.window->display().frameStats();
        screens[outlines] = static_cast<double>(stats.pixelsFilled) / static_cast<double>(stats.screenPixels);
        return c;
    };
    long long turns = 0;
    for (auto _ : state) {
        const bool outlinesFirst = turns++ % 2 == 0;
        const Cost first = run(outlinesFirst ? 1 : 0), second = run(outlinesFirst ? 0 : 1);
        const Cost& on = outlinesFirst ? first : second;
        const Cost& off = outlinesFirst ? second : first;
        ratios[0].push_back(on.real / off.real);
        ratios[1].push_back(on.process / off.process);
        ratios[2].push_back(on.thread / off.thread);
    }
    sdl.setDrawOutlines(true);
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    const double frames = static_cast<double>(turns) * block;
    state.counters["quads_real_ms"] = sums[0].real / frames;
    state.counters["outlines_real_ms"] = sums[1].real / frames;
    state.counters["quads_cpu_ms"] = sums[0].process / frames;
    state.counters["outlines_cpu_ms"] = sums[1].process / frames;
    state.counters["quads_thread_ms"] = sums[0].thread / frames;
    state.counters["outlines_thread_ms"] = sums[1].thread / frames;
    state.counters["real_ratio"] = median(ratios[0]);
    state.counters["cpu_ratio"] = median(ratios[1]);
    state.counters["thread_ratio"] = median(ratios[2]);
    state.counters["quads_screens_filled"] = screens[0];
    state.counters["outlines_screens_filled"] = screens[1];
    state.SetLabel(g.rendererName());
}
BENCHMARK(outlinesOrQuadsInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// The balance label is drawn anew only when its text changes: with points per second it changes
// at every tick that moves the hundredths, and stands still between ticks (and without income).
void balanceLabelRedraws(benchmark::State& state) {
    RunningGame g;
    g.own("Student", 3);
    auto& label = *g.scene().state().pointsLabel;
    long long changes = 0, frames = 0;
    g.platform->render();
    const int rendersBefore = label.textureRenders();
    std::string last = label.text();
    for (auto _ : state) {
        g.platform->advance(frameMs);
        g.platform->render();
        ++frames;
        if (label.text() != last) {
            ++changes;
            last = label.text();
        }
        if (frames % 600 == 0) g.dropRequests();
    }
    const int renders = label.textureRenders() - rendersBefore;
    state.counters["redraws_per_change"] = changes ? static_cast<double>(renders) / changes : 0;
    state.counters["redraws_without_change"] = static_cast<double>(renders - changes);
    state.counters["changes_per_frame"] = static_cast<double>(changes) / frames;
}
BENCHMARK(balanceLabelRedraws)->Iterations(700)->Unit(benchmark::kMicrosecond);

// Filling the list with the people band (eleven rows: picture, texts, price line, info icon).
void showPeopleBand(benchmark::State& state) {
    RunningGame g(640, 960);
    g.own("Student", 12);
    g.own("Chef", 3);
    scenes::bottomMenuPress(g.scene(), 2);
    g.platform->advance(600);
    for (auto _ : state) benchmark::DoNotOptimize(scenes::showStructureList(g.scene(), 2));
}
BENCHMARK(showPeopleBand)->Unit(benchmark::kMillisecond);

// Drawn frames at 640 x 960: the game alone, then with the people band open and a finger dragging
// it up and down, in turn within each iteration so that the machine's noise hits both alike.
void listScrollFrame(benchmark::State& state) {
    RunningGame plain(640, 960), shop(640, 960);
    for (auto* g : {&plain, &shop}) {
        g->own("Student", 3);
        g->platform->advance(11000);  // the falling stars of steady play
    }
    scenes::bottomMenuPress(shop.scene(), 2);
    shop.platform->advance(600);
    shop.platform->touch(engine::TouchPhase::Began, 160, 300);
    double plainMs = 0, shopMs = 0, y = 300, step = -4;
    long long frames = 0;
    for (auto _ : state) {
        auto t0 = steady_clock::now();
        plain.platform->advance(frameMs);
        plain.platform->render();
        auto t1 = steady_clock::now();
        y += step;
        if (y < 140 || y > 460) step = -step;
        shop.platform->touch(engine::TouchPhase::Moved, 160, y);
        shop.platform->advance(frameMs);
        shop.platform->render();
        auto t2 = steady_clock::now();
        plainMs += duration<double, std::milli>(t1 - t0).count();
        shopMs += duration<double, std::milli>(t2 - t1).count();
        if (++frames % 600 == 0) {
            plain.dropRequests();
            shop.dropRequests();
        }
    }
    shop.platform->touch(engine::TouchPhase::Ended, 160, y);
    state.counters["plain_ms"] = plainMs / frames;
    state.counters["scrolling_ms"] = shopMs / frames;
    state.counters["ratio"] = shopMs / plainMs;
}
BENCHMARK(listScrollFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
