/*
 * Takes a non-blocking flock on a file in the folder and returns an object that owns the
 * descriptor, whose closing gives up its hold. The lock decides who has the folder, not the file's
 * presence, so a file left by a dead process blocks nobody. The pid inside only serves the message
 * shown to a taker that loses.
 */
#include "engine/io/FolderLock.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// The pid the holder wrote, or "unknown" while it has not yet written it.
std::string holder_pid(int fd) {
    std::array<char, 32> text{};
    const ssize_t read = ::pread(fd, text.data(), text.size() - 1, 0);
    std::string pid(text.data(), read > 0 ? static_cast<std::size_t>(read) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid.empty() ? "unknown" : pid;
}

} // namespace

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / file_name;
    // There is no O_TRUNC, as a losing taker would then wipe the holder's pid. O_CLOEXEC keeps
    // programs started by exec from holding the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return Error{"cannot open " + path.string() + ": " + std::generic_category().message(errno)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls below may change errno.
        const int err = errno;
        std::string why =
            err == EWOULDBLOCK
                ? "data folder " + folder.string() + " is in use by another velmora, pid " + holder_pid(fd)
                : "cannot lock " + path.string() + ": " + std::generic_category().message(err);
        ::close(fd);
        return Error{std::move(why)};
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter pid would leave old digits behind: "42\n" over "12345\n" reads
    // "42\n45\n".
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        const std::string why =
            "cannot write " + path.string() + ": " + std::generic_category().message(errno);
        ::close(fd);
        return Error{why};
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    // Keeps the moved-from object's destructor from closing the descriptor the new owner holds.
    other.fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace engine
