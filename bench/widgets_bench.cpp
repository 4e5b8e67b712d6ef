// Costs of the widgets on the hot paths of play: one drag step of the shop list (every finger move
// re-places its rows), filling the list with a band, and opening and closing an alert.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/test_platform.h"
#include "toolkit/ui.h"

namespace {

// The platform is declared before the list, so the list is destroyed first, while its display
// still exists.
struct Bench {
    Bench() {
        // The UI has to be set first, since the next statement builds the list through it.
        platform.setUi(
            toolkit::makeUi(platform.display(), platform.tweens(), platform.timers(), "themes/theme_7/"));
        list = platform.ui().newList(platform.display().sceneLayer(), -3, 105, 326, 373, 67);
    }
    std::vector<toolkit::ListRow> rows(int n) {
        std::vector<toolkit::ListRow> out;
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<engine::Group>();
            platform.display().newImage(*g, "graphics/list-element.png", 340, 67);
            platform.display().newText(*g, "Row", engine::TextStyle{"system", 15});
            out.push_back({g, i + 1, 0, 14});
        }
        return out;
    }
    engine::TestPlatform platform;
    std::shared_ptr<toolkit::ScrollList> list;
};

void BM_ListDragStep(benchmark::State& state) {
    Bench b;
    b.list->setRows(b.rows(12));
    b.platform.touch(engine::TouchPhase::Began, 160, 300);
    double y = 300;
    for (auto _ : state) {
        // The finger climbs from 300 to 150 one unit a pass, then jumps back to 300, so it stays
        // in range however many passes run.
        y = y > 150 ? y - 1 : 300;
        b.platform.touch(engine::TouchPhase::Moved, 160, y);
    }
    b.platform.touch(engine::TouchPhase::Ended, 160, y);
}
BENCHMARK(BM_ListDragStep);

void BM_ListSetRows(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        // The list takes the rows by move, so each pass needs new ones; building them is kept out
        // of the measured time.
        state.PauseTiming();
        auto rows = b.rows(12);
        state.ResumeTiming();
        // From the second pass on, this replaces twelve rows already there.
        b.list->setRows(std::move(rows));
    }
}
BENCHMARK(BM_ListSetRows);

void BM_AlertShowAndClose(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.platform.ui().showAlert("Settings Change", "Audio was turned off", {"OK"});
        // Closing within the pass keeps alerts from piling up; the single button is number 1.
        b.platform.ui().pressAlertButton(1);
    }
}
BENCHMARK(BM_AlertShowAndClose);

}  // namespace

BENCHMARK_MAIN();
