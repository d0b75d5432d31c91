#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace engine {

// An exclusive advisory lock on a lock file in a folder, held while the object lives; the file holds the
// holder's pid. A child forked while it is held shares it, so a parent's own children work on the folder and
// another program does not.
class FolderLock {
public:
    static constexpr std::string_view file_name = "velmora.lock";

    // The lock, or why not ("data folder F is in use by another velmora, pid N", or the system's reason).
    static Result<FolderLock> take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

} // namespace engine
