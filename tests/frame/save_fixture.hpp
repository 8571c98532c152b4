#pragma once
// A game booted on a data folder of its own, for the tests of the save file: the file's
// bytes on disk, a way to write a file by hand, and the hooks wired to counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "state/frame_globals.hpp"
#include "frame/save_file.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "support/harness.hpp"

namespace pelg::test {

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options o;
        o.data_dir = dir.path();
        game = std::make_unique<Game>(o);
        reset_save_file_hooks();
        save_file_hooks().get_language = [this] { ++language_loads; };
        save_file_hooks().current_scene = [this] { return scene; };
    }
    void TearDown() override {
        // No test may leave the shared document open for the next one.
        while (ini_is_open()) ini_close();
        reset_save_file_hooks();
    }

    std::filesystem::path path() const { return std::filesystem::path(dir.file("Pelgarune.ini")); }
    // The running game writes what a frame changed at the frame's end; these read the file
    // as it is once that has happened.
    static void end_frame() { shared_ini_file().flush(); }
    bool file_on_disk() const {
        end_frame();
        return std::filesystem::exists(path());
    }
    std::optional<std::string> bytes() const {
        end_frame();
        return read_whole_file(path());
    }
    // The file as stored, read without the shared document.
    IniDocument stored() const {
        auto b = bytes();
        return b ? IniDocument::parse(*b) : IniDocument();
    }
    void write_bytes(const std::string& text) const {
        std::ofstream out(path(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    void write_doc(const IniDocument& doc) const { write_bytes(doc.to_text()); }

    // A complete, valid file: slot `slot` holding the current globals, and "Global".
    IniDocument saved_doc(int slot = 1) {
        frame_globals().savefile = slot;
        EXPECT_TRUE(save());
        return stored();
    }

    TempDir dir;
    std::unique_ptr<Game> game;
    int language_loads = 0;
    int scene = 11;  // the world map, where the game saves
};

}  // namespace pelg::test
