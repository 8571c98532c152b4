#pragma once
// Storage seams for tests: writes that fail at a chosen step with a chosen error, and the
// storage layer's reports collected instead of printed.
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/storage_log.hpp"

namespace pelg::test {

// While it lives, every write fails at `step` ("open", "write", "sync", "rename"; empty:
// the first step) with `error`.
class FailingWrites {
public:
    explicit FailingWrites(int error = ENOSPC, std::string step = "open") {
        write_fault_for_tests() = [error, step](std::string_view at) { return at == step ? error : 0; };
    }
    ~FailingWrites() { write_fault_for_tests() = nullptr; }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

// Collects what the storage layer reports while it lives.
class StorageReports {
public:
    StorageReports() {
        storage_report_reset();
        storage_report_sink() = [this](const std::string& m) { messages.push_back(m); };
    }
    ~StorageReports() {
        storage_report_sink() = nullptr;
        storage_report_reset();
    }
    StorageReports(const StorageReports&) = delete;
    StorageReports& operator=(const StorageReports&) = delete;

    // How many messages hold all of the given words.
    int count(std::initializer_list<std::string_view> words) const {
        int n = 0;
        for (const std::string& m : messages) {
            bool all = true;
            for (std::string_view w : words) all = all && m.find(w) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::string all() const {
        std::string out;
        for (const std::string& m : messages) out += m + "\n";
        return out;
    }

    std::vector<std::string> messages;
};

}  // namespace pelg::test
