#pragma once

#include "engine/draw/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG in memory, 8-bit RGBA.
class PngCodec {
public:
    // An empty result on failure, with error saying why.
    static std::vector<std::uint8_t> encode(const Picture& image, std::string& error);
    // Nothing for bytes that are not a PNG the decoder can read, with error saying why.
    static std::optional<Picture> decode(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace engine
