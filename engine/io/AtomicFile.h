#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Replaces target with bytes so that a kill or a crash at any moment leaves either the old or the new
// content: the bytes go to "<target>.tmp" in the same folder, are flushed to disk, renamed over target, and
// the folder is flushed. On failure: false, error says what failed and why, the temporary is removed and,
// unless only the final folder flush failed (the new content is then in place but may not survive a power
// loss), the old target is untouched.
bool atomic_replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                    std::string& error);

} // namespace engine
