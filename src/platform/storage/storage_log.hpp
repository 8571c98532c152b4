#pragma once
// What the storage layer tells about the player's files: a save it could not read and
// what it did with it, a write that failed and why. Each message goes to standard error
// once: the same message again is not repeated until another one has been given.
#include <functional>
#include <string>
#include <string_view>

namespace pelg {

void storage_report(std::string_view message);

// Where the messages go; empty: standard error. Tests set it to collect them.
std::function<void(const std::string&)>& storage_report_sink();
// Forgets the last message, so that it may be given again (for tests).
void storage_report_reset();

// Reports a message only the first time it comes in a run (until the next reset).
void storage_report_once(std::string_view message);

}  // namespace pelg
