// Points the data folder at a fresh temporary folder for one test and puts the previous one back,
// closing the process store on both sides so that it opens in the right folder.
#pragma once

#include "platform/paths.h"
#include "platform/store.h"
#include "support/temp_dir.h"

namespace test_support {

class ScopedDataDir {
  public:
    ScopedDataDir() : previous_(engine::data_dir()) {
        engine::close_store();
        engine::set_data_dir(dir_.path());
    }
    ~ScopedDataDir() {
        engine::close_store();
        engine::set_data_dir(previous_);
    }
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return dir_.path(); }
    [[nodiscard]] const TempDir& dir() const noexcept { return dir_; }

  private:
    std::filesystem::path previous_;
    TempDir dir_;
};

}  // namespace test_support
