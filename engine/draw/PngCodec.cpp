/*
 * Converts between Picture and PNG bytes through libpng's simplified API, with failures reported
 * as an empty result plus libpng's message or one made here. Both directions start from
 * blank_image and use tightly packed RGBA rows from the top, which is how Picture stores them.
 */
#include "engine/draw/PngCodec.h"

#include <png.h>

namespace engine {

namespace {

png_image blank_image() {
    png_image image{};
    // libpng refuses a png_image whose version field is not set to this.
    image.version = PNG_IMAGE_VERSION;
    return image;
}

// Larger sides are refused before anything is allocated for them.
constexpr png_uint_32 max_side = 16384;

} // namespace

std::vector<std::uint8_t> PngCodec::encode(const Picture& image, std::string& error) {
    // offset(0, height) is the byte count of the whole picture. The sign tests come first because
    // offset casts the sides to unsigned.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != image.offset(0, image.height)) {
        error = "the image has no pixels or the wrong number of them";
        return {};
    }
    png_image png = blank_image();
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This first pass only measures; the second one below writes into a buffer of that size.
    if (png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr) == 0) {
        error = png.message;
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr) == 0) {
        error = png.message;
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::optional<Picture> PngCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    png_image png = blank_image();
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        error = png.message;
        return std::nullopt;
    }
    if (png.width > max_side || png.height > max_side) {
        error = "the image is larger than " + std::to_string(max_side) + " pixels a side";
        // The begin call allocated read state that an early return must release; a successful
        // finish releases it itself.
        png_image_free(&png);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    png.format = PNG_FORMAT_RGBA;
    Picture image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace engine
