#include "content/scenes/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

// What the app's launch does once before any scene is built, for the test programs that build the scenes.
class InstallHooks : public ::testing::Environment {
public:
    void SetUp() override { content::install_hooks(); }
};

[[maybe_unused]] const ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new InstallHooks);

} // namespace
