/*
 * Gives share targets a printable name, from a fixed table or by tidying the platform's own text.
 */
#include "platform/services/share.hpp"

#include <string>

namespace pelg::services {

std::string_view share_target_name(int target) {
    switch (target) {
    case kShareFacebook:
        return "Facebook";
    case kShareTwitter:
        return "Twitter";
    case kShareMessages:
        return "Messages";
    case kShareMail:
        return "Mail";
    case kShareFlickr:
        return "Flickr";
    case kShareVimeo:
        return "Vimeo";
    default:
        return {};
    }
}

std::string plain_target_name(std::string_view name) {
    constexpr std::size_t limit = 40;
    std::string out;
    bool gap = false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '#' || c == ' ') {
            // A blank is only noted here and written before the next kept byte, so blanks at
            // either end vanish: " A# B " gives "A B".
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    if (out.size() > limit) {
        // Steps back to the start of a character: if a three-byte one fills bytes 39 to 41, the
        // cut moves from 40 to 39.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out;
}

}  // namespace pelg::services
