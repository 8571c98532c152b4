#pragma once
// The device's share function: a picture, a text and a link sent to a network the player picks.
// Not answered through the reply queue: the game polls `finished` every frame.
#include <string>
#include <string_view>

namespace pelg::services {

inline constexpr std::string_view kShareService = "share";

// Target numbers of the share function.
inline constexpr int kShareFacebook = 0;
inline constexpr int kShareTwitter = 1;
inline constexpr int kShareMessages = 3;
inline constexpr int kShareMail = 4;
inline constexpr int kShareFlickr = 10;
inline constexpr int kShareVimeo = 11;

// "Facebook", "Twitter", "Messages", "Mail", "Flickr", "Vimeo"; empty for any other number.
std::string_view share_target_name(int target);

// A target's name as the platform gives it, made plain text for a message: line breaks, other
// control bytes and the text layout's line-break mark "#" become blanks (runs of them one),
// the ends are trimmed and at most 40 bytes are kept (never half a character).
std::string plain_target_name(std::string_view name);

class Share {
public:
    virtual ~Share() = default;

    // Starts a new share, forgetting whatever an earlier unlaunched one held.
    virtual void begin() = 0;
    // Attaches a picture file (a relative path is taken from the data folder); false when it is
    // not a plain existing file.
    virtual bool attach_picture(std::string_view path) = 0;
    virtual void attach_text(std::string_view text) = 0;
    virtual void attach_link(std::string_view link) = 0;
    // Chooses the target network by number (`kShareFacebook`, ...).
    virtual void set_target(int target) = 0;
    // Launches the share begun last; false when it did not start (nothing begun, nothing
    // attached, or the device cannot reach the network).
    virtual bool launch() = 0;

    // True once for every launched share that has finished; `completed` and `target` then
    // describe that share until the next true answer.
    virtual bool finished() = 0;
    // Whether the finished share was sent (false: cancelled).
    virtual bool completed() = 0;
    // The target the finished share went to, as a number; for a number without a name of its
    // own, `target_name` is the platform's name of the target.
    virtual int target() = 0;
    virtual std::string target_name() = 0;
};

}  // namespace pelg::services
