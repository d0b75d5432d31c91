#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace app {

// A fresh folder under the system's temporary folder for a run that must not touch the player's data,
// removed with everything in it at the end.
class ScratchFolder {
public:
    // Empty when no folder could be made there.
    static std::optional<ScratchFolder> make(std::string_view stem);
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

} // namespace app
