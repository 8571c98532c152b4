// Any bytes as the command line (arguments split at NUL bytes): the parser never fails on
// them, a refused line says why, and what it takes is within the ranges the host relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/options.hpp"

namespace {

void check_names(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (n.empty() || n.find(',') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    std::optional<pelg::Options> o = pelg::parse_options(args, error);
    if (!o) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (o->display_w < 1 || o->display_w > 16384 || o->display_h < 1 || o->display_h > 16384) std::abort();
    if (o->frames && *o->frames < 0) std::abort();
    if (o->no_draw && (!o->headless || !o->screenshots.empty())) std::abort();
    if (o->os != "desktop" && o->os != "android" && o->os != "ios") std::abort();
    for (const pelg::Screenshot& s : o->screenshots)
        if (s.frame < 0) std::abort();
    check_names(o->trace_globals);
    check_names(o->trace_kinds);
    for (const pelg::TraceField& f : o->trace_fields) {
        if (f.kind.empty() || f.fields.empty()) std::abort();
        check_names(f.fields);
    }
    return 0;
}
