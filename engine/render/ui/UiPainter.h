#pragma once

#include "engine/render/ui/UiLayout.h"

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

    // True when the picture was painted again (its size or its widgets' looks changed).
    bool paint(const std::vector<UiLayout::Item>& items, int width, int height);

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

    // Text sizes are given for a screen this many pixels high.
    static constexpr float reference_height = 540.0f;

private:
    void resize(int width, int height);
    void paint_item(const UiLayout::Item& item);
    void fill(const UiLayout::Rect& rect, float r, float g, float b, float a, float radius);
    void text(const UiLayout::Rect& rect, const char* text, int size, float r, float g, float b, float a);

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t fingerprint_ = 0;
    std::vector<Hole> holes_;
};

} // namespace engine
