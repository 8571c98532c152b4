#pragma once
// Decodes atlas pages on a thread of its own, so that start-up decodes only what its first
// screens draw and the rest is ready before it is wanted. Pages are decoded in the order
// they are asked for (`want`), then the others in page order; `take` hands a decoded page
// over, waiting for it when it is under way and decoding it at once when it is not. The
// thread may be held back until the first screen is up (`start` with `background` false,
// then `begin_background`), so that it takes no processor time from the start-up itself. Stopping
// (or going away) stops the thread between two rows of a page, so a short run never waits
// for a page it will not draw.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/image.hpp"

namespace pelg::gfx {

// Decodes a PNG file to RGBA rows, top down; `stop` is read between rows (a stopped
// decode gives false). False too for a missing or broken file.
bool decode_png(const std::string& path, Image& out, const std::atomic<bool>* stop = nullptr);

class PageLoader {
public:
    PageLoader() = default;
    ~PageLoader();
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    // Starts decoding these pages (by number, with their files) in the background, at once
    // or from `begin_background` on; any earlier set is forgotten first.
    void start(std::map<int, std::string> files, bool background = true);
    // Lets the thread of a set started without it begin; nothing when it runs already.
    void begin_background();
    void stop();
    // Moves a page to the front of the queue.
    void want(int page);
    // The decoded page (false when its file cannot be decoded). A page is handed over once;
    // asked again, it is decoded again here.
    bool take(int page, Image& out);
    // Pages decoded so far, here and on the thread.
    int decoded() const;

private:
    void run();

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::map<int, std::string> files_;
    std::deque<int> queue_;
    int busy_ = -1;  // the page the thread decodes now
    std::map<int, Image> done_;
    std::map<int, bool> failed_;
    int decoded_ = 0;
};

}  // namespace pelg::gfx
