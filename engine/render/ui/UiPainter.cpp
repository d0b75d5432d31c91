/*
 * Paints the laid-out UI, then any ad cards, with cairo and Pango into a premultiplied ARGB32
 * image kept between frames. paint() first hashes its input and returns early when the hash and
 * size match the last picture. Otherwise it clears the image, paints the items in list order so
 * later ones cover earlier ones, and scans the result for tiles that hold anything. Textured raw
 * images are not drawn here: their rectangles are cleared and listed in holes_ with the texture's
 * name.
 */
#include "engine/render/ui/UiPainter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cairo.h>
#include <functional>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>

namespace engine {

namespace {

// The running seed is shifted into each step, so order counts: x 10, y 20 and x 20, y 10 lead to
// different steps, where a plain XOR of the hashes would come out equal.
void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
void mix(std::size_t& seed, float value) {
    mix(seed, std::hash<float>{}(value));
}
void mix(std::size_t& seed, const std::string& value) {
    mix(seed, std::hash<std::string>{}(value));
}
void mix(std::size_t& seed, Color c) {
    mix(seed, c.r);
    mix(seed, c.g);
    mix(seed, c.b);
    mix(seed, c.a);
}

// Fingers must be in the same top-left pixel coordinates as the rectangles. Left and top edges
// count as inside, right and bottom ones do not: a button at x 10, 20 wide, takes 10 up to just
// below 30.
bool under_finger(const UiLayout::Item& item, const std::vector<Vector2>& fingers) {
    return item.object->GetComponent<Button>() != nullptr &&
           std::any_of(fingers.begin(), fingers.end(),
                       [&item](Vector2 f) { return item.rect.contains(f.x, f.y); });
}

// Everything a widget's look depends on, so an unchanged UI is not painted again.
std::size_t fingerprint_of(const std::vector<UiLayout::Item>& items,
                           const std::vector<UiPainter::Card>& cards, const std::vector<Vector2>& fingers,
                           int width, int height) {
    // The factor keeps swapped sizes apart: 800x600 starts at 52479800, 600x800 at 39360200.
    std::size_t seed = static_cast<std::size_t>(width) * 65599u + static_cast<std::size_t>(height);
    for (const UiPainter::Card& card : cards) {
        mix(seed, card.title);
        mix(seed, card.text);
    }
    for (const UiLayout::Item& item : items) {
        const GameObject& o = *item.object;
        mix(seed, reinterpret_cast<std::uintptr_t>(&o));
        // A plain bool would convert equally well to size_t and to float and make the overload
        // ambiguous, hence the cast.
        mix(seed, static_cast<std::size_t>(under_finger(item, fingers)));
        mix(seed, item.rect.x);
        mix(seed, item.rect.y);
        mix(seed, item.rect.width);
        mix(seed, item.rect.height);
        mix(seed, item.alpha);
        // A disabled component adds nothing to the hash, so changes to its values cause no repaint
        // while it stays off.
        if (const Image* image = o.GetComponent<Image>(); image != nullptr && image->enabled()) {
            mix(seed, image->color);
            mix(seed, image->fillAmount());
            mix(seed, image->sprite);
            mix(seed, image->caption);
        }
        if (const Text* text = o.GetComponent<Text>(); text != nullptr && text->enabled()) {
            mix(seed, text->text);
            mix(seed, text->color);
            mix(seed, static_cast<std::size_t>(text->fontSize));
            mix(seed, static_cast<std::size_t>(text->alignment));
        }
        if (const Selectable* s = o.GetComponent<Selectable>(); s != nullptr && s->enabled()) {
            mix(seed, static_cast<std::size_t>(s->IsInteractable()));
        }
        if (const Slider* slider = o.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
            mix(seed, slider->normalizedValue());
        }
        if (const Dropdown* dropdown = o.GetComponent<Dropdown>();
            dropdown != nullptr && dropdown->enabled()) {
            mix(seed, dropdown->captionText());
        }
        if (const RawImage* raw = o.GetComponent<RawImage>(); raw != nullptr && raw->enabled()) {
            mix(seed, raw->color);
            mix(seed, raw->texture);
        }
    }
    return seed;
}

// Looks at direct children only. An inactive child or an empty string is no label, and
// paint_item() then writes the button's own name.
bool has_label(const GameObject& object) {
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (const Text* text = child.GetComponent<Text>();
            child.activeSelf() && text != nullptr && !text->text.empty()) {
            return true;
        }
    }
    return false;
}

UiLayout::Rect inset(const UiLayout::Rect& r, float fraction_x, float fraction_y) {
    const float dx = r.width * fraction_x;
    const float dy = r.height * fraction_y;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

} // namespace

UiPainter::UiPainter() = default;

UiPainter::~UiPainter() {
    // resize() creates the surface and the context together, so one check covers both.
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
}

// The old picture is discarded, and with it pointers obtained from pixels(); the caller has to
// repaint everything.
void UiPainter::resize(int width, int height) {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    width_ = width;
    height_ = height;
}

// Returns true when the picture was painted again. On false the pixels, holes_ and tiles_ of the
// earlier call still stand.
bool UiPainter::paint(const std::vector<UiLayout::Item>& items, const std::vector<Card>& cards,
                      const std::vector<Vector2>& fingers, int width, int height) {
    const std::size_t fingerprint = fingerprint_of(items, cards, fingers, width, height);
    // Size is compared on its own besides the hash, so even a hash collision cannot keep a picture
    // of the wrong size. The null check forces the first paint.
    if (cr_ != nullptr && width == width_ && height == height_ && fingerprint == fingerprint_) {
        return false;
    }
    if (cr_ == nullptr || width != width_ || height != height_) {
        resize(width, height);
    }
    fingerprint_ = fingerprint;
    holes_.clear();
    cairo_save(cr_);
    // With cairo's default operator, painting a transparent colour would leave the old pixels in
    // place; CLEAR erases them. The restore brings the default back for the widgets.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
    for (const UiLayout::Item& item : items) {
        // Children are items of their own, so skipping an empty parent does not skip a child that
        // has a size.
        if (item.alpha > 0.0f && item.rect.width > 0 && item.rect.height > 0) {
            paint_item(item, under_finger(item, fingers));
        }
    }
    for (const Card& card : cards) {
        paint_card(card);
    }
    // Cairo requires a flush before its pixels are read directly, which the tile scan does next.
    cairo_surface_flush(surface_);
    find_painted_tiles();
    return true;
}

// Keeps the tiles with at least one pixel that is not fully clear; a tile wholly inside an
// uncovered hole is therefore left out. Tiles at the right and bottom edges are cut to the
// picture: with a tile size of 64, a width of 100 gives tiles 64 and 36 wide.
void UiPainter::find_painted_tiles() {
    tiles_.clear();
    const std::uint8_t* data = pixels();
    const int row_bytes = stride();
    for (int ty = 0; ty < height_; ty += tile_size) {
        for (int tx = 0; tx < width_; tx += tile_size) {
            const int w = std::min(tile_size, width_ - tx);
            const int h = std::min(tile_size, height_ - ty);
            bool painted = false;
            for (int y = ty; y < ty + h && !painted; ++y) {
                // Rows are cairo's stride apart, and y is widened first so that the product is not
                // computed in int.
                const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * row_bytes;
                for (int x = tx; x < tx + w && !painted; ++x) {
                    // ARGB32 is a native-endian 32-bit word, so on a little-endian machine alpha
                    // is the fourth byte. The first hit ends both loops.
                    painted = row[x * 4 + 3] != 0; // premultiplied: a clear pixel is all zero
                }
            }
            if (painted) {
                tiles_.push_back({static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(w),
                                  static_cast<float>(h)});
            }
        }
    }
}

// A full-screen ad: a dark screen, the ad's card in the middle and its badge.
void UiPainter::paint_card(const Card& card) {
    const UiLayout::Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    fill(screen, 0.05f, 0.06f, 0.10f, 1, 0);
    const UiLayout::Rect panel = inset(screen, 0.18f, 0.16f);
    fill(panel, 0.96f, 0.96f, 0.98f, 1, static_cast<float>(height_) * 0.03f);
    const UiLayout::Rect title{panel.x, panel.y + panel.height * 0.12f, panel.width, panel.height * 0.4f};
    text(title, card.title.c_str(), 36, {0.10f, 0.12f, 0.22f, 1}, TextAnchor::MiddleCenter);
    const UiLayout::Rect line{panel.x, panel.y + panel.height * 0.55f, panel.width, panel.height * 0.3f};
    text(line, card.text.c_str(), 18, {0.30f, 0.32f, 0.40f, 1}, TextAnchor::MiddleCenter);
    // Width and height both come from the screen's height, which keeps the badge's shape at any
    // aspect ratio: 60x35 on a 1000x500 screen.
    const UiLayout::Rect badge{screen.width * 0.02f, screen.height * 0.03f, screen.height * 0.12f,
                               screen.height * 0.07f};
    fill(badge, 0.98f, 0.78f, 0.15f, 1, badge.height * 0.3f);
    text(badge, "Ad", 16, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleCenter);
}

// Null until the first paint, when stride() is 0 as well.
const std::uint8_t* UiPainter::pixels() const {
    return surface_ != nullptr ? cairo_image_surface_get_data(surface_) : nullptr;
}

int UiPainter::stride() const {
    return surface_ != nullptr ? cairo_image_surface_get_stride(surface_) : 0;
}

// The parts are layered in code order: image or default button face, fallback name, raw image,
// slider, dropdown, text. An object with several of these shows the later ones on top.
void UiPainter::paint_item(const UiLayout::Item& item, bool pressed) {
    const GameObject& o = *item.object;
    const float a = item.alpha;
    const float radius = static_cast<float>(height_) * 0.012f;
    const Button* button = o.GetComponent<Button>();
    const bool usable_look = button == nullptr || button->IsInteractable();
    // Disabled wins over pressed, so a finger on an unusable button does not change its shade.
    const float shade = !usable_look ? disabled_shade : pressed ? pressed_shade : 1.0f;
    const UiLayout::Rect& box = item.rect;
    float label = 1.0f; // white on the default face and on dark images, dark on light ones
    if (const Image* image = o.GetComponent<Image>(); image != nullptr && image->enabled()) {
        const Color c = image->color;
        // Weighted brightness of the image's colour: yellow (1, 1, 0) gives 0.89 and gets a dark
        // label, pure red gives 0.3 and gets a white one.
        label = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f ? 0.1f : 1.0f;
        UiLayout::Rect shown = box;
        if (image->type == Image::Type::Filled) {
            // Only the painted face is cut, from the right: a fill of 0.25 shows 50 of 200 pixels.
            // The caption below still centres on the whole box.
            shown.width *= image->fillAmount();
        }
        fill(shown, c.r * shade, c.g * shade, c.b * shade, c.a * a, button != nullptr ? radius : 0);
        if (!image->caption.empty()) {
            text(box, image->caption.c_str(), 40, {label, label, label, a}, TextAnchor::MiddleCenter);
        }
    } else if (button != nullptr && button->enabled()) {
        fill(box, 0.16f * shade, 0.45f * shade, 0.85f * shade, 0.95f * a, radius);
    }
    if (button != nullptr && button->enabled() && !has_label(o)) {
        text(box, o.name().c_str(), 16, {label * shade, label * shade, label * shade, a},
             TextAnchor::MiddleCenter);
    }
    if (const RawImage* raw = o.GetComponent<RawImage>(); raw != nullptr && raw->enabled()) {
        if (raw->texture.empty()) {
            fill(item.rect, raw->color.r, raw->color.g, raw->color.b, raw->color.a * a, 0);
        } else {
            // Erases what earlier items painted here, leaving full transparency; items later in
            // the list can still paint over the hole.
            cairo_save(cr_);
            cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cr_, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
            cairo_fill(cr_);
            cairo_restore(cr_);
            holes_.push_back({item.rect, raw->texture});
        }
    }
    if (const Slider* slider = o.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
        // A 200x40 slider gets a 192x12 track, and a radius of half its height rounds the ends. At
        // value 0.5 the filled part is 96 wide.
        const UiLayout::Rect track = inset(box, 0.02f, 0.35f);
        fill(track, 0.2f, 0.2f, 0.2f, 0.8f * a, track.height * 0.5f);
        UiLayout::Rect filled = track;
        filled.width *= slider->normalizedValue();
        fill(filled, 0.95f, 0.75f, 0.2f, a, track.height * 0.5f);
    }
    if (const Dropdown* dropdown = o.GetComponent<Dropdown>(); dropdown != nullptr && dropdown->enabled()) {
        fill(box, 0.95f, 0.95f, 0.95f, a, radius);
        text(box, (dropdown->captionText() + "  \u25BE").c_str(), 16, {0.1f, 0.1f, 0.1f, a},
             TextAnchor::MiddleCenter);
    }
    if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->enabled() && !t->text.empty()) {
        // a button's label fades with the button when it cannot be used
        const GameObject* parent =
            o.transform().parent() != nullptr ? &o.transform().parent()->gameObject() : nullptr;
        // Only the direct parent is asked, matching the children has_label() looks at.
        const Button* owner = parent != nullptr ? parent->GetComponent<Button>() : nullptr;
        const float k = owner != nullptr && !owner->IsInteractable() ? disabled_shade : 1.0f;
        text(item.rect, t->text.c_str(), t->fontSize,
             {t->color.r, t->color.g, t->color.b, t->color.a * a * k}, t->alignment);
    }
}

void UiPainter::fill(const UiLayout::Rect& r, float red, float green, float blue, float alpha, float radius) {
    // The radius is held to half the shorter side so opposite corners cannot overlap; a nearly
    // empty slider bar 4 wide gets a radius of at most 2. Up to half a pixel, a plain rectangle is
    // drawn.
    const float k = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    // cairo_arc joins an existing current point to its start with a line, so the path has to begin
    // empty.
    cairo_new_path(cr_);
    if (k <= 0.5f) {
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    } else {
        constexpr double quarter = 1.5707963267948966;
        // Clockwise from the top right corner, as y points down. Cairo adds the right, bottom and
        // left sides between the arcs, and closing the path draws the top.
        cairo_arc(cr_, r.x + r.width - k, r.y + k, k, -quarter, 0);
        cairo_arc(cr_, r.x + r.width - k, r.y + r.height - k, k, 0, quarter);
        cairo_arc(cr_, r.x + k, r.y + r.height - k, k, quarter, 2 * quarter);
        cairo_arc(cr_, r.x + k, r.y + k, k, 2 * quarter, 3 * quarter);
        cairo_close_path(cr_);
    }
    cairo_set_source_rgba(cr_, red, green, blue, alpha);
    cairo_fill(cr_);
}

void UiPainter::text(const UiLayout::Rect& r, const char* content, int size, Color color,
                     TextAnchor alignment) {
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // Sizes are given for a screen reference_height pixels high: at twice that height, size 16
    // becomes 32 pixels. The floor of 1 keeps tiny screens from asking for a zero size.
    const double pixels = std::max(1.0, size * static_cast<double>(height_) / reference_height);
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Pango counts in units of 1/PANGO_SCALE pixel. The width is needed for both wrapping and
    // alignment; a word too long for a line is broken between characters.
    pango_layout_set_width(layout, static_cast<int>(r.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // The anchor's value is read as row * 3 + column: 5 gives column 2 and row 1, right-aligned at
    // middle height.
    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    const int row = static_cast<int>(alignment) / 3;    // upper, middle, lower
    pango_layout_set_alignment(layout, column == 0   ? PANGO_ALIGN_LEFT
                                       : column == 1 ? PANGO_ALIGN_CENTER
                                                     : PANGO_ALIGN_RIGHT);
    pango_layout_set_text(layout, content, -1);
    int text_width = 0;
    int text_height = 0;
    pango_layout_get_pixel_size(layout, &text_width, &text_height);
    // A clip can only be narrowed, so the save and restore keep this one from affecting later
    // widgets.
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
    // In a box 40 high, text 30 high starts 0, 5 or 10 down for rows 0, 1 and 2. Text 60 high
    // makes the spare -20, so a middle row starts 10 above the box and the clip trims both ends.
    const float spare = r.height - static_cast<float>(text_height);
    cairo_move_to(cr_, r.x, r.y + spare * 0.5f * static_cast<float>(row));
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
}

} // namespace engine
