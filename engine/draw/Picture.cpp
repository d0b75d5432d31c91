/*
 * Makes a picture of one opaque colour, four bytes a pixel, so 2 by 3 pixels take 24 bytes.
 */
#include "engine/draw/Picture.h"

namespace engine {

Picture Picture::filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture image;
    image.width = width;
    image.height = height;
    // Sides are widened before multiplying, so the product is not computed in int; neither may be
    // negative.
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    return image;
}

} // namespace engine
