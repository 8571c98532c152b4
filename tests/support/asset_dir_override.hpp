#pragma once
// Points the game's asset folder (`PELG_ASSETS`) somewhere else for one test and puts it back
// as it was afterwards, set or not.
#include <cstdlib>
#include <optional>
#include <string>

namespace pelg::test {

class AssetDirOverride {
public:
    explicit AssetDirOverride(const std::string& dir) {
        if (const char* old = std::getenv("PELG_ASSETS")) old_ = old;
        setenv("PELG_ASSETS", dir.c_str(), 1);
    }
    ~AssetDirOverride() {
        if (old_) {
            setenv("PELG_ASSETS", old_->c_str(), 1);
        } else {
            unsetenv("PELG_ASSETS");
        }
    }
    AssetDirOverride(const AssetDirOverride&) = delete;
    AssetDirOverride& operator=(const AssetDirOverride&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace pelg::test
