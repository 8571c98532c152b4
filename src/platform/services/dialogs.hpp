#pragma once
// The platform's dialogs: asynchronous messages and yes-or-no questions, answered through the
// reply queue, and the desktop build's blocking text and number entry.
//
// Replies (service "dialog"):
//   type "message_closed": the message was closed;
//   type "answer":         data "yes" (1 for yes, 0 for no).
//
// Drawing an open dialog is not done here: `pending` tells a renderer what to draw, and
// `answer_pending` is how a tap closes it.
#include <optional>
#include <string>
#include <string_view>

namespace pelg::services {

inline constexpr std::string_view kDialogService = "dialog";

enum class DialogKind { message, yes_no, text_entry, number_entry };

// What is on screen: the oldest open dialog.
struct DialogState {
    int request = -1;
    DialogKind kind = DialogKind::message;
    std::string text;  // the message, or the question
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a message; a "message_closed" reply follows when it is closed. Returns the request id.
    virtual int show_message(std::string_view text) = 0;
    // Asks a yes-or-no question; an "answer" reply follows. Returns the request id.
    virtual int ask_yes_no(std::string_view question) = 0;
    // Blocking entry of a text or a number with a prompt and a default (desktop build only:
    // none elsewhere). The answer is the next scripted text answer, else the default.
    virtual std::optional<std::string> enter_text(std::string_view prompt, std::string_view default_value) = 0;
    virtual std::optional<double> enter_number(std::string_view prompt, double default_value) = 0;

    // The dialog on screen, if any.
    virtual std::optional<DialogState> pending() = 0;
    // Closes the dialog on screen with the player's answer (a message ignores it). False when
    // nothing waits for the player.
    virtual bool answer_pending(bool yes) = 0;

    // Answers given ahead, as a script gives them: the next yes-or-no question takes the next
    // `push_answer_yes_no`; the next text or number entry takes the next `push_text_answer`.
    virtual void push_answer_yes_no(bool yes) = 0;
    virtual void push_text_answer(std::string text) = 0;
};

}  // namespace pelg::services
