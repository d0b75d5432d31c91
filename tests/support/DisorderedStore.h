#pragma once

#include <filesystem>

namespace test_support {

// Writes at path a preference database whose rows are out of key order: a check that does not look at the
// order (quick_check) passes it, and upserts on it add duplicate keys.
void write_disordered_store(const std::filesystem::path& path);

} // namespace test_support
