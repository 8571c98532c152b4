/*
 * Turns a share into files in a folder. A draft is started by begin, filled by the attach calls
 * and used up by launch, which queues the share as under way. Polling finished then takes
 * completed shares off that queue one at a time and sets the target that the later queries report.
 */
#include <algorithm>
#include <string>
#include <system_error>

#include "platform/services/desktop_stand_ins.hpp"

namespace pelg::services {

DesktopShare::DesktopShare(ServiceContext context, const DesktopOptions& options, const DeviceFacts& device)
    : ServiceRecorder(context, kShareService),
      device_(device),
      data_dir_(options.data_dir),
      delay_(options.reply_delay) {}

void DesktopShare::begin() {
    record("begin");
    draft_ = Draft{};
}

bool DesktopShare::attach_picture(std::string_view path) {
    record("attach_picture " + std::string(path));
    if (!draft_ || path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    // A relative path is taken from the data folder, when there is one, and not from the working
    // directory.
    if (p.is_relative() && !data_dir_.empty()) p = data_dir_ / p;
    // Only a plain file: no folder, device, pipe or link.
    std::error_code ec;
    // symlink_status does not follow links, so a link is seen as a link and refused. A missing
    // file is refused too.
    if (std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::regular) return false;
    draft_->picture = p;
    return true;
}

void DesktopShare::attach_text(std::string_view text) {
    record("attach_text " + std::string(text));
    if (draft_) draft_->text = std::string(text);
}

void DesktopShare::attach_link(std::string_view link) {
    record("attach_link " + std::string(link));
    if (draft_) draft_->link = std::string(link);
}

void DesktopShare::set_target(int target) {
    record("set_target " + std::to_string(target));
    if (draft_) draft_->target = target;
}

bool DesktopShare::launch() {
    record("launch");
    if (!draft_) return false;
    Draft draft = std::move(*draft_);
    // The draft is gone whatever happens next, so a failed launch needs a new begin before another
    // try.
    draft_.reset();
    // A target alone is not enough to share.
    if (draft.picture.empty() && draft.text.empty() && draft.link.empty()) return false;
    if (!device_.network_connected() || data_dir_.empty()) return false;

    // The folder is always the data folder's own "share"; only the picture's file name comes
    // from the caller, and only its last part.
    std::filesystem::path folder = data_dir_ / kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!draft.picture.empty()) {
        // A picture from "shots/a.png" is copied to "a.png" in the share folder. It goes before
        // the text, so the text never names a picture that failed to copy.
        auto bytes = read_small_file(draft.picture, kPictureLimit);
        if (!bytes || !write_file_atomically(folder / draft.picture.filename(), *bytes)) return false;
    }
    std::string text = "target: " + std::to_string(draft.target) + "\n";
    if (!draft.picture.empty()) text += "picture: " + draft.picture.filename().string() + "\n";
    if (!draft.link.empty()) text += "link: " + draft.link + "\n";
    text += "text:\n" + draft.text + "\n";
    if (!write_file_atomically(folder / kTextFile, text)) return false;

    under_way_.emplace_back(now() + std::max(delay_, 1), draft.target);
    return true;
}

bool DesktopShare::finished() {
    // The delay is the same for every share, so the front entry is due first and checking it is
    // enough. Each call that returns true reports one share.
    if (under_way_.empty() || under_way_.front().first > now()) return false;
    target_ = under_way_.front().second;
    completed_ = true;
    under_way_.pop_front();
    return true;
}

std::string DesktopShare::target_name() {
    auto name = share_target_name(target_);
    return name.empty() ? std::string("Share folder") : std::string(name);
}

}  // namespace pelg::services
