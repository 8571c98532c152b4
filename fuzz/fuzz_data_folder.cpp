// A data folder holding any bytes at the save file's name and at its backup's, in a
// temporary folder, opened as start-up opens it: the folder's stale temporaries swept, the
// save file's rules of recovery in force, the stored settings read, every slot card read,
// the first slot loaded, and what that asked for written at the frame's end. Nothing
// crashes or throws, and the bytes that were there are always kept somewhere in the folder:
// in place, set aside, or as the backup.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "frame/save_file.hpp"
#include "game/game_state.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/storage_log.hpp"

namespace fs = std::filesystem;

namespace {

fs::path root;

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

// Whether some regular file of the folder holds exactly these bytes.
bool kept(const fs::path& dir, const std::string& bytes) {
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.file_size() != bytes.size()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string there((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (there == bytes) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/pelg_fuzz_data_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root = pattern;
    pelg::reset_game_state();
    pelg::register_globals();
    pelg::install_save_file();
    pelg::storage_report_sink() = [](const std::string&) {};
    pelg::shared_ini_file().set_gathering(true);
    std::atexit([] {
        std::error_code e;
        fs::remove_all(root, e);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool with_save = in.ConsumeBool();
    const bool with_backup = in.ConsumeBool();
    const std::string backup = in.ConsumeRandomLengthString(size);
    const std::string save = in.ConsumeRemainingBytesAsString();

    // A folder of its own for each input, so that nothing of the last one is met.
    const fs::path dir = root / "folder";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path save_path = dir / std::string(pelg::kSaveFileName);
    if (with_save) put(save_path, save);
    if (with_backup) put(pelg::backup_path_for(save_path), backup);

    pelg::set_data_dir(dir);
    pelg::remove_stale_temporaries_in(dir, pelg::own_data_files());
    pelg::reset_game_state();
    pelg::load_global_only();
    for (int slot = 1; slot <= pelg::kSaveSlotCount; ++slot) {
        pelg::SaveCard card;
        pelg::get_savefile(slot, card);
    }
    pelg::load(1);
    pelg::shared_ini_file().flush();

    if (with_save && !kept(dir, save)) std::abort();
    if (with_backup && !kept(dir, backup)) std::abort();
    // The next input's folder is another file to the shared document.
    pelg::set_data_dir(root);
    pelg::ini_open(root / "elsewhere.ini");
    pelg::ini_release();
    return 0;
}
