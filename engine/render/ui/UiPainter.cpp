/*
 * Paints laid-out widgets into an in-memory cairo picture that is kept between calls. paint hashes
 * the items first and returns early when neither the hash nor the size has changed; otherwise it
 * clears the picture and sends each visible item through paint_item, which builds on fill and
 * text. Textures drawn elsewhere are not painted here: their rectangles are cleared and recorded
 * as holes. The surface, the drawing context and the stored size are replaced together in resize.
 */
#include "engine/render/ui/UiPainter.h"

#include "engine/core/GameObject.h"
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

// Folds one value into the running hash. The shifted seed makes the result depend on order, so two
// items that swap places change the fingerprint.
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

// Everything a widget's look depends on, so an unchanged UI is not painted again.
std::size_t fingerprint_of(const std::vector<UiLayout::Item>& items, int width, int height) {
    std::size_t seed = static_cast<std::size_t>(width) * 65599u + static_cast<std::size_t>(height);
    for (const UiLayout::Item& item : items) {
        const GameObject& o = *item.object;
        // The address tells apart two objects that otherwise look the same.
        mix(seed, reinterpret_cast<std::uintptr_t>(&o));
        mix(seed, item.rect.x);
        mix(seed, item.rect.y);
        mix(seed, item.rect.width);
        mix(seed, item.rect.height);
        mix(seed, item.alpha);
        // A disabled component adds nothing, so switching one on or off changes the hash as well.
        // The same holds for the components below.
        if (const Image* image = o.GetComponent<Image>(); image != nullptr && image->enabled()) {
            mix(seed, image->color);
            mix(seed, image->fillAmount());
            mix(seed, image->sprite);
        }
        if (const Text* text = o.GetComponent<Text>(); text != nullptr && text->enabled()) {
            mix(seed, text->text);
            mix(seed, text->color);
            mix(seed, static_cast<std::size_t>(text->fontSize));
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

// Looks at direct children only; a child counts when it is active and its text is not empty.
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

// The fractions are cut from both sides: 200x50 with 0.3 and 0.1 loses 60 left and right and 5 top
// and bottom, leaving 80x40.
UiLayout::Rect inset(const UiLayout::Rect& r, float fraction_x, float fraction_y) {
    const float dx = r.width * fraction_x;
    const float dy = r.height * fraction_y;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Buttons and plain widgets are drawn narrower than the row they were given, so rows read as controls.
UiLayout::Rect control_rect(const GameObject& object, const UiLayout::Rect& r) {
    return object.GetComponent<RectTransform>() != nullptr ? r : inset(r, 0.3f, 0.1f);
}

} // namespace

UiPainter::UiPainter() = default;

UiPainter::~UiPainter() {
    if (cr_ != nullptr) {
        // The context holds a reference to its surface, so it goes first.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
}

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

bool UiPainter::paint(const std::vector<UiLayout::Item>& items, int width, int height) {
    const std::size_t fingerprint = fingerprint_of(items, width, height);
    // Returning here leaves the pixels and the holes of the last painting valid for the caller.
    if (cr_ != nullptr && width == width_ && height == height_ && fingerprint == fingerprint_) {
        return false;
    }
    if (cr_ == nullptr || width != width_ || height != height_) {
        resize(width, height);
    }
    fingerprint_ = fingerprint;
    holes_.clear();
    cairo_save(cr_);
    // Painting normally over the old picture would leave it showing through; CLEAR resets every
    // pixel to transparent. The restore brings back the usual blending for the widgets.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
    for (const UiLayout::Item& item : items) {
        // A fully faded or empty item is skipped whole, so its raw image leaves no hole either.
        if (item.alpha > 0.0f && item.rect.width > 0 && item.rect.height > 0) {
            paint_item(item);
        }
    }
    // cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface_);
    return true;
}

// Null until the first paint. The memory belongs to the surface, so a pointer kept across a change
// of size is dangling.
const std::uint8_t* UiPainter::pixels() const {
    return surface_ != nullptr ? cairo_image_surface_get_data(surface_) : nullptr;
}

int UiPainter::stride() const {
    return surface_ != nullptr ? cairo_image_surface_get_stride(surface_) : 0;
}

// Layers go from back to front: image or button background, button name, raw image, slider,
// dropdown, then the object's own text on top.
void UiPainter::paint_item(const UiLayout::Item& item) {
    const GameObject& o = *item.object;
    const float a = item.alpha;
    // Scales with the screen: 6.48 pixels at a height of 540.
    const float radius = static_cast<float>(height_) * 0.012f;
    const Button* button = o.GetComponent<Button>();
    const bool usable_look = button == nullptr || button->IsInteractable();
    const float shade = usable_look ? 1.0f : 0.55f; // a disabled button's tint
    const UiLayout::Rect box = control_rect(o, item.rect);
    if (const Image* image = o.GetComponent<Image>(); image != nullptr && image->enabled()) {
        const Color c = image->color;
        UiLayout::Rect shown = box;
        if (image->type == Image::Type::Filled) {
            // The filled part grows from the left edge: an amount of 0.25 on a box 200 wide shows
            // 50.
            shown.width *= image->fillAmount();
        }
        fill(shown, c.r * shade, c.g * shade, c.b * shade, c.a * a, button != nullptr ? radius : 0);
    } else if (button != nullptr && button->enabled()) {
        fill(box, 0.16f * shade, 0.45f * shade, 0.85f * shade, 0.95f * a, radius);
    }
    // With no labelled child, the object's name serves as the caption.
    if (button != nullptr && button->enabled() && !has_label(o)) {
        text(box, o.name().c_str(), 16, 1, 1, 1, a);
    }
    if (const RawImage* raw = o.GetComponent<RawImage>(); raw != nullptr && raw->enabled()) {
        if (raw->texture.empty()) {
            fill(item.rect, raw->color.r, raw->color.g, raw->color.b, raw->color.a * a, 0);
        } else {
            cairo_save(cr_);
            // Removes whatever lies beneath, so the texture can show through. Items later in the
            // list still paint over the cleared area.
            cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cr_, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
            cairo_fill(cr_);
            cairo_restore(cr_);
            holes_.push_back({item.rect, raw->texture});
        }
    }
    if (const Slider* slider = o.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
        // Keeps the middle 30% of the height: a 200x50 box gives a 192x15 track, whose radius of
        // 7.5 makes the ends round.
        const UiLayout::Rect track = inset(box, 0.02f, 0.35f);
        fill(track, 0.2f, 0.2f, 0.2f, 0.8f * a, track.height * 0.5f);
        UiLayout::Rect filled = track;
        filled.width *= slider->normalizedValue();
        fill(filled, 0.95f, 0.75f, 0.2f, a, track.height * 0.5f);
    }
    if (const Dropdown* dropdown = o.GetComponent<Dropdown>(); dropdown != nullptr && dropdown->enabled()) {
        fill(box, 0.95f, 0.95f, 0.95f, a, radius);
        text(box, (dropdown->captionText() + "  \u25BE").c_str(), 16, 0.1f, 0.1f, 0.1f, a);
    }
    if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->enabled() && !t->text.empty()) {
        text(item.rect, t->text.c_str(), t->fontSize, t->color.r, t->color.g, t->color.b, t->color.a * a);
    }
}

void UiPainter::fill(const UiLayout::Rect& r, float red, float green, float blue, float alpha, float radius) {
    // Corners cannot take more than half of either side: a radius of 6.48 on a 10x4 rectangle
    // becomes 2. Half a pixel or less is drawn as a plain rectangle.
    const float k = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    cairo_new_path(cr_);
    if (k <= 0.5f) {
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    } else {
        constexpr double quarter = 1.5707963267948966;
        // Angles grow clockwise because y points down, so the path starts at the top of the
        // right-hand upper corner. cairo joins each arc to the one before with a straight edge.
        cairo_arc(cr_, r.x + r.width - k, r.y + k, k, -quarter, 0);
        cairo_arc(cr_, r.x + r.width - k, r.y + r.height - k, k, 0, quarter);
        cairo_arc(cr_, r.x + k, r.y + r.height - k, k, quarter, 2 * quarter);
        cairo_arc(cr_, r.x + k, r.y + k, k, 2 * quarter, 3 * quarter);
        cairo_close_path(cr_);
    }
    cairo_set_source_rgba(cr_, red, green, blue, alpha);
    cairo_fill(cr_);
}

void UiPainter::text(const UiLayout::Rect& r, const char* content, int size, float red, float green,
                     float blue, float alpha) {
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // Size 16 on a screen 1080 high becomes 32 pixels, as sizes are given for a height of 540. The
    // floor of 1 keeps the font from vanishing on tiny screens.
    const double pixels = std::max(1.0, size * static_cast<double>(height_) / reference_height);
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout made its own copy of the description.
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(r.width * PANGO_SCALE));
    // Breaks between words, and inside a word only when it is too wide for a line by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, content, -1);
    int text_width = 0;
    int text_height = 0;
    // Measured after the font, width and text are set, since wrapping decides the height.
    pango_layout_get_pixel_size(layout, &text_width, &text_height);
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
    // Centres the text vertically. Text 60 high in a box of 40 starts 10 above it, and the clip
    // trims both ends equally.
    cairo_move_to(cr_, r.x, r.y + (r.height - static_cast<float>(text_height)) * 0.5f);
    cairo_set_source_rgba(cr_, red, green, blue, alpha);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
}

} // namespace engine
