#pragma once

#include "engine/core/Process.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

// A Process on a fresh temporary data folder (unless the options name one), removed at the end; relaunch()
// starts a new Process on the same folder, as a second launch of the app on the same device.
class TestProcess {
public:
    explicit TestProcess(ProcessOptions options = {}) : options_(std::move(options)) {
        if (options_.data_dir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::abort();
            }
            options_.data_dir = pattern;
            owns_dir_ = true;
        }
        process_.emplace(options_);
    }
    ~TestProcess() {
        process_.reset();
        if (owns_dir_) {
            std::error_code ignored;
            std::filesystem::remove_all(options_.data_dir, ignored);
        }
    }
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    Process& operator*() { return *process_; }
    Process* operator->() { return &*process_; }
    const std::filesystem::path& data_dir() const { return options_.data_dir; }
    ProcessOptions& options() { return options_; }

    // Ends the current process first (its scene torn down, its services closed).
    void relaunch() {
        process_.reset();
        process_.emplace(options_);
    }

private:
    ProcessOptions options_;
    bool owns_dir_ = false;
    std::optional<Process> process_;
};

} // namespace engine
