#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's persistent data folder. Every name is a plain file name inside it: an empty name, ".", "..", or
// one holding '/' or '\0' is refused, so a name from outside cannot reach a file elsewhere.
class DataFolder {
public:
    // Creates it (and its parents) when missing, and removes the temporaries of writes a kill cut short.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const;
    static bool is_plain_name(std::string_view name);
    std::filesystem::path file(std::string_view name) const; // empty when the name is refused

    bool write_atomic(std::string_view name, std::span<const std::uint8_t> bytes, std::string& error);
    std::optional<std::vector<std::uint8_t>> read(std::string_view name, std::string& error) const;
    bool exists(std::string_view name) const; // anything at the name, readable or not
    bool move_aside(std::string_view name, std::string_view new_name,
                    std::string& error); // replaces new_name
    // One line of a JSON Lines log; a line holding a line break is refused, as it would forge records.
    bool append_line(std::string_view name, std::string_view line, std::string& error);

private:
    std::filesystem::path checked(std::string_view name, std::string& error) const;

    std::filesystem::path root_;
};

} // namespace engine
