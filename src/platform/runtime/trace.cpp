#include "platform/runtime/trace.hpp"

#include <cmath>

#include "platform/runtime/globals.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string json_value(const Value& v) {
    if (v.is_text()) return json_string(v.text());
    if (!std::isfinite(v.number())) return "null";
    return GlobalTable::format_number(v.number());
}

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& file, const Options& o) {
    close();
    out_ = std::fopen(file.c_str(), "w");
    globals_ = o.trace_globals;
    kinds_ = o.trace_kinds;
    fields_ = o.trace_fields;
    return out_ != nullptr;
}

std::string TraceWriter::line(const Runtime& rt, long long frame) const {
    std::string s = "{\"frame\":" + std::to_string(frame) + ",\"scene\":" + std::to_string(rt.scene());
    s += ",\"globals\":{";
    bool first = true;
    for (const auto& g : globals_) {
        auto v = globals().get(g);
        if (!first) s += ",";
        first = false;
        s += json_string(g) + ":" + (v ? json_value(*v) : "null");
    }
    s += "},\"kinds\":{";
    first = true;
    for (const auto& k : kinds_) {
        const KindInfo* info = kind_named(k);
        if (!first) s += ",";
        first = false;
        s += json_string(k) + ":" + std::to_string(info ? rt.count(info->number) : 0);
    }
    s += "},\"fields\":{";
    first = true;
    for (const auto& f : fields_) {
        const KindInfo* info = kind_named(f.kind);
        const Entity* e = info ? rt.first(info->number) : nullptr;
        if (!e) continue;
        if (!first) s += ",";
        first = false;
        s += json_string(f.kind) + ":{";
        bool ff = true;
        for (const auto& name : f.fields) {
            auto v = e->get_field(name);
            if (!ff) s += ",";
            ff = false;
            s += json_string(name) + ":" + (v ? json_value(*v) : "null");
        }
        s += "}";
    }
    s += "}}";
    return s;
}

void TraceWriter::write(const Runtime& rt, long long frame) {
    if (!out_) return;
    const std::string s = line(rt, frame);
    std::fputs(s.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);  // a run that ends abruptly still leaves every frame it ran
}

void TraceWriter::close() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

}  // namespace pelg
