#pragma once
// A folder of its own for one test's files, removed (with everything in it) afterwards.
// Each is made fresh by the system (mkdtemp), so tests running in parallel processes
// never share one.
#include <filesystem>
#include <string>

namespace pelg::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder with a trailing '/'.
    std::string str() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace pelg::test
