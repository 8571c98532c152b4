#include "support/temp_dir.hpp"

#include <stdlib.h>

#include <stdexcept>

namespace pelg::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelg-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    else throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the write bits away to make a write fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace pelg::test
