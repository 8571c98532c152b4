// The script's create line with any kind and any fields, run in a headless game that
// stands in the meadow: the kind is one of the game's (or any word), the fields are the
// kind's own and the built-in ones (or any word), the values any number or text. The line
// is read as a script reads it, the entity made in a frame's input phase and left to live
// a few frames, then destroyed. Nothing crashes, no conversion overflows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/scene_change.hpp"
#include "game/game.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/script.hpp"
#include "platform/storage/storage_log.hpp"

namespace fs = std::filesystem;

namespace {

fs::path root;
// Never destroyed at exit: the game's own statics may be gone by then, as they are when
// the program ends its run.
pelg::Host* host = nullptr;
int entries = 0;
std::vector<const pelg::KindInfo*> makeable;
int inputs = 0;

const char* const kBuiltins[] = {"x",           "y",
                                 "depth",       "speed",
                                 "direction",   "friction",
                                 "gravity",     "image_index",
                                 "image_speed", "image_xscale",
                                 "image_alpha", "image_angle",
                                 "image_blend", "visible",
                                 "persistent",  "active",
                                 "timer0",      "timer1",
                                 "timer11",     "runtime_active",
                                 "path_speed",  "sprite_index",
                                 "id",          "kind"};

bool run_script(const std::string& text) {
    std::string error;
    auto script = pelg::parse_script(text, error);
    return script && host->add_script(*script, &error);
}

// Goes to the meadow and waits until it has settled, as a script's wait-scene does.
void enter_meadow() {
    ++entries;
    run_script(std::to_string(host->frame()) + " goto " + std::to_string(pelg::scene::level_meadow) + "\n");
    for (int i = 0; i < 400; ++i) {
        host->step();
        if (host->runtime().scene() == pelg::scene::level_meadow && !host->runtime().pending_scene() &&
            !pelg::scene_change_under_way())
            break;
    }
}

std::string number_text(FuzzedDataProvider& in) {
    char buf[64];
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        std::snprintf(buf, sizeof buf, "%d", in.ConsumeIntegralInRange<int>(-3, 40));
        return buf;
    case 1:
        std::snprintf(buf, sizeof buf, "%.17g", in.ConsumeFloatingPoint<double>());
        return buf;
    case 4:
        // Anywhere in the range a field takes.
        std::snprintf(buf, sizeof buf, "%.17g", in.ConsumeFloatingPointInRange<double>(-1e9, 1e9));
        return buf;
    case 2:
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(in.ConsumeIntegral<std::int64_t>()));
        return buf;
    default:
        return in.ConsumeRandomLengthString(12);
    }
}

std::string field_name(FuzzedDataProvider& in, const pelg::KindInfo* kind) {
    std::vector<std::string> own;
    if (kind)
        for (pelg::KindNumber k : kind->lineage)
            if (const pelg::KindInfo* info = pelg::kinds().find(k))
                for (const pelg::FieldAccess& f : info->options.fields) own.push_back(f.name);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
    case 1:
        if (!own.empty()) return own[in.ConsumeIntegralInRange<std::size_t>(0, own.size() - 1)];
        [[fallthrough]];
    case 2:
        return kBuiltins[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kBuiltins) - 1)];
    default:
        return in.ConsumeRandomLengthString(12);
    }
}

// Boots the game headless and without drawing, as --no-draw does, and brings it into a
// level.
void boot() {
    delete host;
    pelg::Options options;
    options.headless = true;
    options.no_draw = true;
    options.null_renderer = true;
    options.seed = 1;
    options.data_dir = (root / "data").string();
    host = new pelg::Host(options, pelg::game_hooks());
    if (!host->boot()) std::abort();
    // Past start-up and the main menu's fade, into a level.
    for (int i = 0; i < 60; ++i) host->step();
    enter_meadow();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/pelg_fuzz_create_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root = pattern;
    std::atexit([] {
        if (std::getenv("PELG_FUZZ_COUNT")) std::fprintf(stderr, "meadow entered %d times\n", entries);
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    pelg::storage_report_sink() = [](const std::string&) {};
    boot();
    for (pelg::KindNumber n : pelg::kinds().numbers())
        if (const pelg::KindInfo* info = pelg::kinds().find(n); info && info->make) makeable.push_back(info);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const pelg::KindInfo* kind = nullptr;
    std::string kind_word;
    if (in.ConsumeIntegralInRange<int>(0, 7) > 0 && !makeable.empty()) {
        kind = makeable[in.ConsumeIntegralInRange<std::size_t>(0, makeable.size() - 1)];
        kind_word = in.ConsumeBool() ? kind->name : std::to_string(kind->number);
    } else {
        kind_word = in.ConsumeRandomLengthString(16);
    }
    std::string line = std::to_string(host->frame()) + " create " + kind_word + " " +
                       std::to_string(in.ConsumeIntegralInRange<int>(-100, 900)) + " " +
                       std::to_string(in.ConsumeIntegralInRange<int>(-100, 1500));
    const int fields = in.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < fields; ++i) {
        line += " " + field_name(in, kind) + "=";
        line += in.ConsumeBool() ? number_text(in) : "\"" + in.ConsumeRandomLengthString(16) + "\"";
    }
    if (!run_script(line + "\n")) return 0;
    const int frames = in.ConsumeIntegralInRange<int>(1, 2);
    for (int i = 0; i < frames; ++i) host->step();
    if (kind) host->runtime().each(kind->number, [](pelg::Entity& e) { e.destroy(); });
    host->step();
    // A created kind may end the game, leave the meadow or fill it: now and then it starts
    // afresh.
    if (host->finished()) boot();
    else if (++inputs % 64 == 0 || host->runtime().scene() != pelg::scene::level_meadow ||
             host->runtime().entity_count() > 2000)
        enter_meadow();
    return 0;
}
