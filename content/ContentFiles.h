#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace content {

// Every file under content/data/, embedded at build time, so the binary starts wherever it is installed.
class ContentFiles {
public:
    struct File {
        std::string_view path; // below content/data/, e.g. "ads.json", "tracks/ring.json"
        std::string_view text;
    };

    static std::span<const File> all();
    static std::optional<std::string_view> find(std::span<const File> files, std::string_view path);
};

} // namespace content
