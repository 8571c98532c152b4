#pragma once
// Dialogs without a window of their own: open dialogs wait in a line, the oldest on screen.
// Answers given ahead (a script's "answer" and "text" lines) are taken in order. In a headless run
// messages close by themselves after a set number of frames and a question without an answer
// given ahead is answered no; otherwise they wait for `answer_pending`.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/dialogs.hpp"
#include "platform/services/service_context.hpp"

namespace pelg::services {

struct DialogRules {
    bool headless = true;
    bool entries_available = true;  // the blocking text and number entries (desktop build only)
    int reply_delay = 3;            // frames from a known answer to its reply
    int message_frames = 30;        // frames a message stays open in a headless run
};

class QueuedDialogs : public Dialogs, protected ServiceRecorder {
public:
    QueuedDialogs(ServiceContext context, DialogRules rules);

    int show_message(std::string_view text) override;
    int ask_yes_no(std::string_view question) override;
    std::optional<std::string> enter_text(std::string_view prompt, std::string_view default_value) override;
    std::optional<double> enter_number(std::string_view prompt, double default_value) override;
    std::optional<DialogState> pending() override;
    bool answer_pending(bool yes) override;
    void push_answer_yes_no(bool yes) override;
    void push_text_answer(std::string text) override;

    // Dialogs open, the one on screen included.
    std::size_t open_count();

    // The blocking entry of a window (prompt, default, whether a number is asked); none when
    // cancelled. Without it an entry with no answer given ahead takes its default at once.
    using EntryPrompt =
        std::function<std::optional<std::string>(std::string_view prompt, std::string_view default_value, bool number)>;
    void set_entry_prompt(EntryPrompt prompt) { entry_prompt_ = std::move(prompt); }

protected:
    DialogRules rules_;

private:
    struct Open {
        DialogState state;
        std::optional<bool> answer;             // known answer of a question
        std::optional<std::int64_t> closes_at;  // set once its reply is posted
    };
    void drop_closed();
    // Posts the replies of the dialogs, in order, whose close no longer waits for the player.
    void schedule();
    std::optional<std::string> next_text_answer();

    std::deque<Open> open_;
    std::deque<bool> yes_no_answers_;
    std::deque<std::string> text_answers_;
    EntryPrompt entry_prompt_;
};

// A number as a number entry reads it: optional blanks around a finite decimal number.
std::optional<double> parse_number_answer(std::string_view text);

}  // namespace pelg::services
