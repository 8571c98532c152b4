// The reply queue under load: many replies posted with mixed delays, delivered frame by frame.
#include <benchmark/benchmark.h>

#include "platform/services/reply_queue.hpp"

namespace {

// Each timed pass posts per_frame replies under new request numbers, then advances one frame and
// takes what is due, with one queue kept across passes.
void BM_ReplyQueuePostAndDeliver(benchmark::State& state) {
    const int per_frame = static_cast<int>(state.range(0));
    pelg::services::ReplyQueue q;
    std::int64_t frame = 0;
    pelg::ServiceReply r;
    r.service = "store";
    r.type = "purchase";
    for (auto _ : state) {
        for (int i = 0; i < per_frame; ++i) {
            r.request = q.new_request();
            // Delays stay within 1 to 30: i = 5 gives 1 + 35 % 30 = 6.
            q.post(r, 1 + (i * 7) % 30);
        }
        auto due = q.advance(++frame);
        benchmark::DoNotOptimize(due.data());
    }
    state.SetItemsProcessed(state.iterations() * per_frame);
    state.counters["waiting"] = static_cast<double>(q.waiting());
}
BENCHMARK(BM_ReplyQueuePostAndDeliver)->Arg(1)->Arg(16)->Arg(256);

}  // namespace
