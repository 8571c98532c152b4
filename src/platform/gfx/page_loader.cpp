/*
 * Decodes PNG pages with libpng, either on one background thread or in the thread that calls take.
 * A page number moves from the queue to busy_, then to the finished or failed map, and take
 * removes a finished image as it hands it over. The mutex guards that bookkeeping but is released
 * while a file is decoded, so callers can reorder the queue meanwhile. Stopping works through an
 * atomic flag that the decoder polls without the lock.
 */
#include "platform/gfx/page_loader.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace pelg::gfx {

namespace {

// Bounds one decoded image to 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr png_uint_32 max_side = 8192;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool decode_png(const std::string& path, Image& out, const std::atomic<bool>* stop) {
    out = Image{};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_byte sig[8];
    if (std::fread(sig, 1, sizeof sig, file.get()) != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // The image lives outside the jump's reach, so a broken file leaves nothing behind.
    Image img;
    // libpng reports errors by jumping back here, so every call below that can fail ends in this
    // branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    // The eight signature bytes were already consumed above, so libpng must not expect them again.
    png_set_sig_bytes(png, sizeof sig);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > max_side || h > max_side) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Whatever the file holds, eight-bit RGBA comes out.
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Pixels with neither an alpha channel nor a tRNS chunk get a fourth byte: 10, 20, 30 becomes
    // 10, 20, 30, 255.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffer has exactly w * 4 bytes a row, so any other row size would make png_read_row
    // write out of step with it.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    img.w = static_cast<int>(w);
    img.h = static_cast<int>(h);
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // An interlaced file goes over the same rows once per pass, each adding pixels to what earlier
    // passes left, so the buffer must be kept between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) {
            if (stop && *stop) {
                png_destroy_read_struct(&png, &info, nullptr);
                return false;
            }
            png_read_row(png, img.rgba.data() + static_cast<std::size_t>(y) * w * 4, nullptr);
        }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(img);
    return true;
}

PageLoader::~PageLoader() { stop(); }

void PageLoader::start(std::map<int, std::string> files, bool background) {
    // The old thread must be joined first: assigning to a std::thread that is still joinable ends
    // the program.
    stop();
    std::lock_guard<std::mutex> lock(m_);
    stopping_ = false;
    files_ = std::move(files);
    queue_.clear();
    for (const auto& [page, file] : files_) queue_.push_back(page);
    done_.clear();
    failed_.clear();
    if (background) thread_ = std::thread([this] { run(); });
}

void PageLoader::begin_background() {
    std::lock_guard<std::mutex> lock(m_);
    // A thread that has emptied its queue stays joinable until stop, so this starts at most one
    // thread per set.
    if (thread_.joinable() || stopping_ || queue_.empty()) return;
    thread_ = std::thread([this] { run(); });
}

void PageLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    // Joined without the lock, because run needs it to record its last page before it can return.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(m_);
    done_.clear();
    busy_ = -1;
}

void PageLoader::want(int page) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = std::find(queue_.begin(), queue_.end(), page);
    if (it == queue_.end()) return;
    queue_.erase(it);
    queue_.push_front(page);
}

bool PageLoader::take(int page, Image& out) {
    std::string file;
    {
        std::unique_lock<std::mutex> lock(m_);
        // Under way on the thread: it is nearly there.
        cv_.wait(lock, [&] { return busy_ != page; });
        if (auto it = done_.find(page); it != done_.end()) {
            out = std::move(it->second);
            done_.erase(it);
            return true;
        }
        if (failed_.count(page)) return false;
        // Taken off the queue so that the thread does not decode the same page as well.
        auto q = std::find(queue_.begin(), queue_.end(), page);
        if (q != queue_.end()) queue_.erase(q);
        auto f = files_.find(page);
        if (f == files_.end()) return false;
        file = f->second;
    }
    // Decoded without the lock, so the thread can carry on with other pages meanwhile.
    const bool ok = decode_png(file, out);
    std::lock_guard<std::mutex> lock(m_);
    if (ok) ++decoded_;
    return ok;
}

int PageLoader::decoded() const {
    std::lock_guard<std::mutex> lock(m_);
    return decoded_;
}

void PageLoader::run() {
    for (;;) {
        std::string file;
        int page = -1;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stopping_ || queue_.empty()) return;
            page = queue_.front();
            queue_.pop_front();
            // Set under the same lock as the pop, so take cannot find the page both off the queue
            // and not yet busy.
            busy_ = page;
            file = files_[page];
        }
        Image img;
        const bool ok = decode_png(file, img, &stopping_);
        {
            std::lock_guard<std::mutex> lock(m_);
            busy_ = -1;
            if (ok) {
                ++decoded_;
                done_[page] = std::move(img);
            } else if (!stopping_) {
                // A decode cut short by stop also returns false, but says nothing about the file,
                // so it is not recorded as a failure.
                failed_[page] = true;
            }
        }
        // Wakes a take that is waiting for this page, whether it decoded or not.
        cv_.notify_all();
    }
}

}  // namespace pelg::gfx
