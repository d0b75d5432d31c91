#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory: rows from the top, four bytes a pixel (red, green, blue, alpha; alpha not premultiplied).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // An opaque image of one colour.
    static Picture filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }
};

} // namespace engine
