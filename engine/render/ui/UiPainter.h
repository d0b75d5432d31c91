#pragma once

#include "engine/core/Math.h"
#include "engine/draw/SceneShapes.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own names
typedef struct _cairo cairo_t;
// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own names
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Paints the UI's widgets into a transparent picture of the screen's size: premultiplied BGRA rows from the
// top, the layout cairo keeps in memory. The picture is painted again only when what it shows changed.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    using Card = SceneShapes::Frame::Card;
    // True when the picture was painted again (its size or its widgets' looks changed). Buttons under a
    // finger (pixels from the top-left) look pressed; cards cover everything.
    bool paint(const std::vector<UiLayout::Item>& items, const std::vector<Card>& cards,
               const std::vector<Vector2>& fingers, int width, int height);

    const std::uint8_t* pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const;

    // Raw images that show a texture drawn elsewhere (a camera's target) leave their rectangle clear.
    struct Hole {
        UiLayout::Rect rect;
        std::string texture;
    };
    const std::vector<Hole>& holes() const { return holes_; }
    // The tiles of the picture that hold any painted pixel, so the rest need not be blended.
    const std::vector<UiLayout::Rect>& painted_tiles() const { return tiles_; }

    static constexpr int tile_size = 32;
    // Colour factors of a button that cannot be used and of one under a finger.
    static constexpr float disabled_shade = 0.55f;
    static constexpr float pressed_shade = 0.75f;

    // Text sizes are given for a screen this many pixels high.
    static constexpr float reference_height = 540.0f;

private:
    void resize(int width, int height);
    void paint_item(const UiLayout::Item& item, bool pressed);
    void paint_card(const Card& card);
    void find_painted_tiles();
    void fill(const UiLayout::Rect& rect, float r, float g, float b, float a, float radius);
    void text(const UiLayout::Rect& rect, const char* text, int size, Color color, TextAnchor alignment);

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t fingerprint_ = 0;
    std::vector<Hole> holes_;
    std::vector<UiLayout::Rect> tiles_;
};

} // namespace engine
