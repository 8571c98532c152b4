#pragma once
// The trace: one JSON object per frame and line, written as the frame ends in its own
// scene (before a scene change it asked for takes effect),
//   {"frame":F,"scene":S,"globals":{...},"kinds":{...},"fields":{...}}
// with the named globals (numbers as numbers, texts as strings, containers as their
// size), the count of live instances of each named kind (children included), and the
// named fields of the oldest live instance of a kind (absent while none lives).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/options.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

class Runtime;

std::string json_value(const Value& v);
std::string json_string(const std::string& s);

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool open(const std::string& file, const Options& o);
    bool is_open() const { return out_ != nullptr; }
    // The line of the frame that has just run.
    std::string line(const Runtime& rt, long long frame) const;
    void write(const Runtime& rt, long long frame);
    void close();

private:
    std::FILE* out_ = nullptr;
    std::vector<std::string> globals_;
    std::vector<std::string> kinds_;
    std::vector<TraceField> fields_;
};

}  // namespace pelg
