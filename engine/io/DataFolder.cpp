/*
 * Turns plain file names into paths under one root folder and replaces, reads, renames or appends
 * to the files there. Operations with an error argument get their path from checked, which relies
 * on file and is_plain_name; an empty path means the name was refused, and they stop on it before
 * touching the disk. Whole-file writes go through atomic_replace, while appended lines go straight
 * to the file. Construction creates the folder and then clears leftover temporaries, so it must
 * come before any write to that folder is under way.
 */
#include "engine/io/DataFolder.h"

#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
    // A failure here shows in the first operation on a file, which reports it.
    std::error_code ignored;
    std::filesystem::create_directories(root_, ignored);
    remove_stale_temporaries(root_);
}

const std::filesystem::path& DataFolder::root() const {
    return root_;
}

bool DataFolder::is_plain_name(std::string_view name) {
    // The length 2 is needed because a bare "/\0" literal would end at its null and leave only '/'
    // in the set. A null must be refused since c_str() ends there: "a\0b" would reach the file
    // "a". Only the exact names "." and ".." are refused, so "..a" passes.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::filesystem::path DataFolder::file(std::string_view name) const {
    if (!is_plain_name(name)) {
        return {};
    }
    // Joining with an absolute path would drop root_ altogether ("/data" joined with "/x" is
    // "/x"); refusing '/' above is what rules that out.
    return root_ / std::filesystem::path(name);
}

std::filesystem::path DataFolder::checked(std::string_view name, std::string& error) const {
    std::filesystem::path path = file(name);
    if (path.empty()) {
        error = "refused file name \"" + std::string(name) + "\": not a plain file name";
    }
    return path;
}

bool DataFolder::write_atomic(std::string_view name, std::span<const std::uint8_t> bytes,
                              std::string& error) {
    const std::filesystem::path path = checked(name, error);
    // On a refused name the && stops here, so error keeps the message from checked.
    return !path.empty() && atomic_replace(path, bytes, error);
}

std::optional<std::vector<std::uint8_t>> DataFolder::read(std::string_view name, std::string& error) const {
    const std::filesystem::path path = checked(name, error);
    if (path.empty()) {
        return std::nullopt;
    }
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::status(path, status_error);
    // Tested before opening, because a folder can open as a stream and fail only later, and
    // opening a FIFO could block. status follows links, so a link to a regular file is read.
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read " + path.string() + ": " +
                (std::filesystem::exists(status) ? std::string("not a regular file")
                                                 : std::generic_category().message(ENOENT));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string() + ": " + std::generic_category().message(errno);
        return std::nullopt;
    }
    // istreambuf_iterator takes the raw bytes, where istream_iterator would skip whitespace. An
    // empty file gives an empty vector, which is distinct from the nullopt of a failure.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

// symlink_status looks at the link itself, so a link whose target is gone still counts as present.
// A refused name is simply false.
bool DataFolder::exists(std::string_view name) const {
    const std::filesystem::path path = file(name);
    std::error_code ignored;
    // Anything at the name counts, so that a folder or a file we cannot open is not mistaken for no file.
    return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool DataFolder::move_aside(std::string_view name, std::string_view new_name, std::string& error) {
    const std::filesystem::path from = checked(name, error);
    const std::filesystem::path to = checked(new_name, error);
    // Both names have been checked by now, so when both are refused error holds the message about
    // new_name.
    if (from.empty() || to.empty()) {
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = "cannot move " + from.string() + " to " + to.string() + ": " +
                std::generic_category().message(errno);
        return false;
    }
    return true;
}

bool DataFolder::append_line(std::string_view name, std::string_view line, std::string& error) {
    const std::filesystem::path path = checked(name, error);
    if (path.empty()) {
        return false;
    }
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        error = "refused line for " + path.string() + ": it holds a line break";
        return false;
    }
    // Not flushed to disk: a log, where a kill may lose the last lines but never corrupts earlier ones.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // If the open failed, these writes do nothing and the stream stays failed, so the one test
    // below covers opening and writing alike.
    out << line << '\n';
    // Without this the line could sit in the stream's buffer until the destructor, where a full
    // disk would go unreported.
    out.flush();
    if (!out) {
        error = "cannot append to " + path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    return true;
}

} // namespace engine
