// One frame of the entity runtime with 500 live entities of mixed kinds, no drawing:
// walkers that move and read a timer, scrollers with a path, and collectors that test
// contact with the walkers every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/runtime/path.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {
namespace {

// The benchmarks' own kinds take numbers from the stand-ins' block (ids/kind_ranges.hpp), at its end.
struct BenchWalker : Entity {
    static constexpr KindNumber kind_number = 9190;
    static constexpr const char* kind_name = "bench_walker";
    int steps = 0;
    void on_create() override {
        speed = 1;
        direction = rng().whole(0, 3) * 90.0;
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -8;
        mask.right = mask.bottom = 8;
        set_timer(0, 15);
    }
    void on_timer(int) override {
        direction = std::fmod(direction + 90, 360);
        set_timer(0, 15);
    }
    void on_step() override {
        ++steps;
        if (x < 0 || x > 768) direction = 180 - direction;
    }
};

struct BenchScroller : Entity {
    static constexpr KindNumber kind_number = 9191;
    static constexpr const char* kind_name = "bench_scroller";
    void on_end_step() override {
        y += 2;
        if (y > 1408) y -= 1408;
    }
};

struct BenchCollector : Entity {
    static constexpr KindNumber kind_number = 9192;
    static constexpr const char* kind_name = "bench_collector";
    int hits = 0;
    void on_create() override {
        mask.shape = Mask::Shape::circle;
        mask.radius = 12;
    }
    void on_collision(Entity&) override { ++hits; }
    void on_step() override {
        // A typical query of the game: the nearest walker.
        if (Entity* w = rt().nearest(x, y, BenchWalker::kind_number)) image_angle = w->x - x;
    }
};

const bool registered = register_kind<BenchWalker, Entity>() && register_kind<BenchScroller, Entity>() &&
                        register_kind<BenchCollector, Entity>({.collides = {BenchWalker::kind_number}});

void BM_RuntimeFrame500(benchmark::State& state) {
    Runtime runtime;
    runtime.draw_enabled = state.range(0) != 0;
    rng().seed_with(1);
    runtime.start(-1);
    const PathId loop = paths().add(PathDef{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true});
    for (int i = 0; i < 300; ++i) runtime.create<BenchWalker>(rng().whole(0, 767), rng().whole(128, 1023));
    for (int i = 0; i < 150; ++i) {
        Entity* s = runtime.create<BenchScroller>(rng().whole(0, 767), rng().whole(0, 1407));
        if (i % 3 == 0) s->path_start(loop, 2, PathEnd::restart, false);
    }
    for (int i = 0; i < 50; ++i) runtime.create<BenchCollector>(rng().whole(0, 767), rng().whole(128, 1023));
    for (auto _ : state) runtime.frame();
    state.counters["entities"] = static_cast<double>(runtime.entity_count());
}
// Argument: 0 without the drawing phase, 1 with it on the null backend.
BENCHMARK(BM_RuntimeFrame500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelg
