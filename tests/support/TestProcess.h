#pragma once

#include "engine/core/Process.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <optional>

namespace engine {

// A Process on a fresh temporary data folder (unless the options name one), removed at the end; relaunch()
// starts a new Process on the same folder, as a second launch of the app on the same device.
class TestProcess {
public:
    explicit TestProcess(ProcessOptions options = {});
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    Process& operator*() { return *process_; }
    Process* operator->() { return &*process_; }
    const std::filesystem::path& data_dir() const { return options_.data_dir; }
    ProcessOptions& options() { return options_; }

    // Ends the current process first (its scene torn down, its services closed).
    void relaunch();

private:
    std::optional<test_support::TempFolder> folder_; // first, so it is removed after the process ends
    ProcessOptions options_;
    std::optional<Process> process_;
};

} // namespace engine
