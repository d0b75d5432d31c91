/*
 * Looks a file up by exact, case-sensitive path in a linear scan; an unknown path gives nullopt.
 */
#include "content/ContentFiles.h"

#include <algorithm>

namespace content {

std::optional<std::string_view> ContentFiles::find(std::span<const File> files, std::string_view path) {
    const auto at = std::ranges::find(files, path, &File::path);
    if (at == files.end()) {
        return std::nullopt;
    }
    return at->text;
}

} // namespace content
