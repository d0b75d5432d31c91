#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What a temporary's name holds between its target's name and six characters of its own.
inline constexpr std::string_view temporary_marker = ".tmp-";

// Replaces target with bytes so that a kill or a crash at any moment leaves either the old or the new
// content: the bytes go to a temporary of a name of its own ("<target>.tmp-Xy12Zq") in the same folder, are
// flushed to disk, renamed over target, and the folder is flushed. On failure: false, error says what failed
// and why, the temporary is removed and, unless only the final folder flush failed (the new content is then
// in place but may not survive a power loss), the old target is untouched.
bool atomic_replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                    std::string& error);

// Whether a file name is one of atomic_replace's temporaries.
bool is_stale_temporary(std::string_view name);
// Removes the temporaries a killed writer left in folder; only for the folder's one user, at its launch.
void remove_stale_temporaries(const std::filesystem::path& folder);

} // namespace engine
