/*
 * Fixes the data folder once in the options, so that a relaunch opens the same folder again.
 */
#include "tests/support/TestProcess.h"

#include <utility>

namespace engine {

TestProcess::TestProcess(ProcessOptions options) : options_(std::move(options)) {
    if (options_.data_dir.empty()) {
        options_.data_dir = folder_.emplace().path();
    }
    process_.emplace(options_);
}

void TestProcess::relaunch() {
    process_.reset();
    process_.emplace(options_);
}

} // namespace engine
