/*
 * Makes a uniquely named temporary folder and ties its life to one object, whose destructor
 * removes it. An empty path marks an object that owns nothing.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace app {

std::optional<ScratchFolder> ScratchFolder::make(std::string_view stem) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    // mkdtemp fills in the X's in place, so `pattern` then holds the real path.
    std::string pattern = (temp / (std::string(stem) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return ScratchFolder(pattern);
}

// Empties the source, so that its destructor doesn't remove the folder the new object now owns.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace app
