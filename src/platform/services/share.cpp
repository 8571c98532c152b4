#include "platform/services/share.hpp"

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

}  // namespace pelg::services
