/*
 * Replaces a file so that readers find either the old content or the new, not a part of it. The
 * bytes go to a uniquely named temporary beside the target, are flushed, and are then renamed over
 * it; flushing the folder makes the rename itself last through a crash. Temporaries left by an
 * interrupted write can be recognised by name and removed.
 */
#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

std::string describe(std::string_view what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::generic_category().message(err);
}

// 0 when every byte is written, otherwise the errno of the failed write.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write may take fewer bytes than offered: if 4 of 10 are accepted, the loop goes on
        // with the other 6.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

int fsync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // The error is read before close, which could overwrite errno.
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

bool atomic_replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                    std::string& error) {
    if (!target.has_filename()) {
        error = "cannot replace " + target.string() + ": not a file path";
        return false;
    }
    // A name of its own for each write, so that no other writer and nothing left at a fixed name gets in the
    // way; mkostemp's O_EXCL also keeps a planted link from redirecting the write.
    std::string pattern = target.string() + std::string(temporary_marker) + "XXXXXX";
    // Fills in the X's in place, so `pattern` holds the real name afterwards. Sharing the target's
    // folder keeps the rename within one file system.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temp = pattern;
    if (fd < 0) {
        error = describe("cannot create", temp, errno);
        return false;
    }
    // The error number comes in by value, before close and unlink can change errno.
    auto fail = [&](std::string_view what, const std::filesystem::path& path, int err, bool close_fd) {
        if (close_fd) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        error = describe(what, path, err);
        return false;
    };
    // mkostemp creates the file readable by its owner alone; this lets others read it too.
    if (::fchmod(fd, 0644) != 0) {
        return fail("cannot set the mode of", temp, errno, true);
    }
    if (const int err = write_all(fd, bytes); err != 0) {
        return fail("cannot write", temp, err, true);
    }
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        return fail("cannot flush", temp, errno, true);
    }
    if (::close(fd) != 0) {
        // The descriptor is not closed a second time, since its number could already belong to
        // another file.
        return fail("cannot close", temp, errno, false);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail("cannot rename over", target, errno, false);
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (const int err = fsync_folder(folder); err != 0) {
        // By now the target holds the new bytes, so false does not always mean that the old
        // content is still there.
        error = describe("replaced " + target.string() + " but cannot flush its folder", folder, err);
        return false;
    }
    return true;
}

bool is_stale_temporary(std::string_view name) {
    const std::size_t at = name.rfind(temporary_marker);
    // Accepts a non-empty name, the marker, then exactly six characters. A write still under way
    // matches too, so clean a folder only while nothing is being written there.
    return at != std::string_view::npos && at > 0 && name.size() - at - temporary_marker.size() == 6;
}

void remove_stale_temporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // is_regular_file follows links, so links need a test of their own.
        if (is_stale_temporary(entry.path().filename().string()) && entry.is_regular_file(error) &&
            !entry.is_symlink(error)) {
            stale.push_back(entry.path());
        }
    }
    // Removal waits until the listing is done, so the folder is not changed while it is being
    // read. Failures are ignored, and a folder that cannot be opened yields no entries.
    for (const std::filesystem::path& path : stale) {
        std::filesystem::remove(path, error);
    }
}

} // namespace engine
