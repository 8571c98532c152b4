/*
 * Builds each trace line as JSON text and appends it to a file while the game runs. The order of
 * calls matters: open takes the options and the file, watch then switches the recorders on, and
 * write runs once per frame. A write first drains the recorders into the per-frame vectors, then
 * formats them together with state read from the runtime, so line reports what the last collect
 * gathered. Closing switches the recorders off again.
 */
#include "platform/runtime/trace.hpp"

#include <cmath>

#include "platform/runtime/globals.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/haptics.hpp"

namespace pelg {

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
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

// JSON has no form for NaN or infinity, so both are written as null and the line stays parseable.
std::string json_value(const Value& v) {
    if (v.is_text()) return json_string(v.text());
    if (!std::isfinite(v.number())) return "null";
    return GlobalTable::format_number(v.number());
}

// Closing may still call the mixer given to watch, so that mixer has to outlive this writer or the
// writer be closed first.
TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& file, const Options& o) {
    // Runs before the options are replaced, because close decides by the old flags which recorders
    // to stop.
    close();
    out_ = std::fopen(file.c_str(), "w");
    globals_ = o.trace_globals;
    kinds_ = o.trace_kinds;
    fields_ = o.trace_fields;
    texts_ = o.trace_texts;
    sounds_ = o.trace_sounds;
    haptics_ = o.trace_haptics;
    return out_ != nullptr;
}

void TraceWriter::watch(audio::Mixer& mixer, const services::Haptics* haptics) {
    // Without an open file nothing is switched on, so watch has no effect before a successful
    // open.
    if (!out_) return;
    if (texts_) gfx::drawn_texts().set_recording(true);
    if (sounds_) mixer.record_events(true);
    mixer_ = &mixer;
    haptic_log_ = haptics;
}

void TraceWriter::collect(long long frame) {
    if (texts_) {
        gfx::DrawnTexts& drawn = gfx::drawn_texts();
        frame_texts_ = drawn.texts();
        // Emptied after the copy, so the next frame's line does not repeat these texts.
        drawn.clear();
    }
    if (sounds_ && mixer_) frame_sounds_ = mixer_->take_events();
    if (haptics_ && haptic_log_) {
        // The log keeps every effect with its frame; this frame's are at its end.
        frame_haptics_.clear();
        const auto& played = haptic_log_->played();
        // Walks back from the end, which relies on the log being in frame order. With entries of
        // frames 3, 5, 5 and frame 5 asked for, from stops at 1 and the last two are taken.
        std::size_t from = played.size();
        while (from > 0 && played[from - 1].frame >= frame) --from;
        for (std::size_t i = from; i < played.size(); ++i)
            if (played[i].frame == frame && played[i].effect != services::Haptics::kStopEffect)
                frame_haptics_.push_back(played[i].effect);
    }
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
        // Skipped before the comma is added, so a kind left out leaves no stray separator.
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
    s += "}";
    if (texts_) {
        s += ",\"texts\":[";
        for (std::size_t i = 0; i < frame_texts_.size(); ++i) {
            const gfx::DrawnText& t = frame_texts_[i];
            if (i) s += ",";
            s += "{\"t\":" + json_string(t.text) + ",\"x\":" + json_value(Value(t.x)) +
                 ",\"y\":" + json_value(Value(t.y)) + ",\"layer\":" + (t.overlay ? "\"overlay\"" : "\"world\"") + "}";
        }
        s += "]";
    }
    if (sounds_) {
        // Two passes over the same events, the started ones first, each keeping the order in which
        // they came.
        for (const bool started : {true, false}) {
            s += started ? ",\"sounds\":[" : ",\"stopped\":[";
            bool first_name = true;
            for (const auto& e : frame_sounds_) {
                if (e.started != started) continue;
                if (!first_name) s += ",";
                first_name = false;
                s += json_string(e.name);
            }
            s += "]";
        }
    }
    if (haptics_) {
        s += ",\"haptics\":[";
        for (std::size_t i = 0; i < frame_haptics_.size(); ++i) s += (i ? "," : "") + std::to_string(frame_haptics_[i]);
        s += "]";
    }
    s += "}";
    return s;
}

void TraceWriter::write(const Runtime& rt, long long frame) {
    if (!out_) return;
    // Has to come before line, which reads only what was collected.
    collect(frame);
    const std::string s = line(rt, frame);
    std::fputs(s.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);  // a run that ends abruptly still leaves every frame it ran
}

// May be called repeatedly: the pointers are cleared, so the file is closed once.
void TraceWriter::close() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
    if (texts_) gfx::drawn_texts().set_recording(false);
    if (sounds_ && mixer_) mixer_->record_events(false);
    mixer_ = nullptr;
    haptic_log_ = nullptr;
}

}  // namespace pelg
