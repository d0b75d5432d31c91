/*
 * Builds small scenes, renders them without a window and judges the frames by sampling pixels,
 * with margins where shading or rounding may shift a colour. Objects are created while a
 * TestProcess is running, and a HeadlessRenderer attached to it turns the current scene into a
 * Picture on each call. Picture rows count down from the top, while UI anchors count up from the
 * bottom, which matters when a sample point is worked out from an anchor. Where no OpenGL is
 * available the tests are skipped, not failed.
 */
#include "engine/core/Engine.h"
#include "engine/draw/PngCodec.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/media/Camera.h"
#include "engine/media/Renderer.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestProcess.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Picture;
using engine::Vector3;

constexpr int W = 320;
constexpr int H = 180;

struct Pixel {
    int r, g, b;
};

// Reads red, green and blue of one pixel and leaves out the alpha byte that follows. x and y must
// lie inside the picture.
Pixel at(const Picture& image, int x, int y) {
    const std::size_t i = image.offset(x, y);
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// Each channel must be within the tolerance by itself. With the default, 24 against 36 passes and
// 24 against 37 does not.
bool near(Pixel p, Pixel q, int tolerance = 12) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessOptions options;
        options.screen_width = W;
        options.screen_height = H;
        // The process comes first, because the renderer is attached to a process that is already
        // running.
        process_ = std::make_unique<engine::TestProcess>(options);
        std::string error;
        renderer_ = engine::HeadlessRenderer::attach({}, error);
        if (!renderer_) {
            // A skip in SetUp keeps the test body from running, so no test meets a null renderer_.
            // TearDown still runs, and resetting an empty pointer does nothing.
            GTEST_SKIP() << "no OpenGL here: " << error;
        }
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so that the renderer goes while the process it was
        // attached to still exists.
        renderer_.reset();
        process_.reset();
    }

    Picture frame() { return renderer_->render(W, H); }

    // A box of one colour, unlit parts aside: a Renderer on an object of the given size.
    static GameObject& box(Vector3 position, Vector3 size, Color color) {
        GameObject& object = GameObject::Create("box");
        object.transform().set_position(position);
        object.transform().set_localScale(size);
        auto material = std::make_shared<engine::Material>();
        material->color = color;
        object.AddComponent<engine::Renderer>().sharedMaterial = material;
        return object;
    }
    static engine::Camera& camera(Vector3 position, Vector3 euler) {
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
        return object.AddComponent<engine::Camera>();
    }
    // A UI image filling the given anchors of the screen.
    static engine::Image& ui_image(GameObject& parent, engine::Vector2 min, engine::Vector2 max,
                                   Color color) {
        GameObject& object = GameObject::Create("image", &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = min;
        rect.anchorMax = max;
        // With no extra size, the rectangle is exactly the box between the anchors: 0.25 to 0.75
        // covers columns 80 to 240.
        rect.sizeDelta = {0, 0};
        auto& image = object.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    std::unique_ptr<engine::TestProcess> process_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

TEST_F(FrameRendererTest, ABoxInFrontOfTheCameraFillsTheMiddleOfTheFrame) {
    // Camera and box share the same x and height, and the camera looks along +z, so the box lands
    // in the centre of the frame.
    camera({0, 1, -10}, {0, 0, 0});
    box({0, 1, 0}, {4, 4, 1}, {1, 0, 0, 1});
    const Picture image = frame();
    const Pixel middle = at(image, W / 2, H / 2);
    // Lighting changes the exact shade of red, so the test asks for strong red with little green
    // and blue.
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
    // the corners show the sky
    const Color sky = engine::FrameRenderer::default_sky;
    EXPECT_TRUE(near(at(image, 2, 2), {int(sky.r * 255), int(sky.g * 255), int(sky.b * 255)}));
}

// Above the horizon the sky, below it the ground, however far the ground's corners lie.
TEST_F(FrameRendererTest, TheGroundFillsTheFrameBelowTheHorizon) {
    // A pitch of 10 degrees tips the view downwards, yet the top rows must still see over the
    // horizon.
    camera({0, 2, -10}, {10, 0, 0});
    const Picture image = frame();
    const Color sky = engine::FrameRenderer::default_sky;
    const Pixel sky_pixel{int(sky.r * 255), int(sky.g * 255), int(sky.b * 255)};
    EXPECT_TRUE(near(at(image, W / 2, 2), sky_pixel));
    const Pixel below = at(image, W / 2, H - 2);
    EXPECT_FALSE(near(below, sky_pixel)) << below.r << " " << below.g << " " << below.b;
    EXPECT_GT(below.g, below.b); // green, not fog
}

// The darkest red, green and blue sum of the frame.
int darkest(const Picture& image) {
    // Starts at 765, the sum for pure white, so no pixel can exceed it. The loop below steps four
    // bytes at a time and leaves alpha out of the sum.
    int least = 3 * 255;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        least = std::min(least, image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]);
    }
    return least;
}

// A box on the ground, seen from above: its shadow darkens the ground from the quality level that draws
// shadows up, and only while the shadow distance reaches it.
TEST_F(FrameRendererTest, ShadowsFollowTheQualityLevelAndTheShadowDistance) {
    // Looks straight down from a height of 12 on a box whose top is at 2.
    camera({0, 12, 0}, {90, 0, 0});
    box({0, 1, 0}, {2, 2, 2}, {1, 1, 1, 1});
    struct Case {
        int quality;
        float distance;
        bool shadow;
    };
    // Sets both values on every call, because they stay on the device from one case to the next.
    auto shade = [this](int quality, float distance) {
        (*process_)->device().quality_level = quality;
        (*process_)->device().shadow_distance = distance;
        const Picture image = frame();
        EXPECT_EQ(image.rgba[image.offset(W / 4, H / 4) + 3], 255) << "a shadow leaves the frame opaque";
        return darkest(image);
    };
    // The box is already in the scene for this baseline, so a later drop in the darkest pixel
    // comes from the shadow and not from the box itself.
    const int ground = shade(0, 50); // nothing darker than the lit ground
    // Covers the level just below the threshold, the threshold and a higher one, then two short
    // distances. The ground lies 12 below the camera and the box's top 10, so a distance of 5
    // reaches neither and 50 reaches both.
    for (const Case c : {Case{engine::FrameRenderer::shadow_quality - 1, 50, false},
                         Case{engine::FrameRenderer::shadow_quality, 50, true}, Case{5, 50, true},
                         Case{5, 0, false}, Case{5, 5, false}}) {
        const int least = shade(c.quality, c.distance);
        if (c.shadow) {
            EXPECT_LT(least, ground - 40) << "quality " << c.quality << ", distance " << c.distance;
        } else {
            // Without a shadow the frame must match the baseline exactly; no tolerance is needed,
            // since nothing else in the scene changes.
            EXPECT_EQ(least, ground) << "quality " << c.quality << ", distance " << c.distance;
        }
    }
}

// A full-screen card (an ad on screen) hides the UI under it.
TEST(FrameRendererCards, ACardCoversTheWholeScreenAndTheUi) {
    // Sets up its own process and renderer because the fixture attaches with an empty hook, and
    // this test needs one that adds a card.
    engine::ProcessOptions options;
    options.screen_width = W;
    options.screen_height = H;
    engine::TestProcess process(options);
    std::string error;
    // The hook holds a reference to this flag, so it is declared before the renderer and outlives
    // it. Changing it later takes effect at the next render.
    bool showing = false;
    auto renderer = engine::HeadlessRenderer::attach({[&showing](engine::SceneShapes::Frame& f) {
                                                         if (showing) {
                                                             f.cards.push_back({"Rewarded ad", "unit 1"});
                                                         }
                                                     }},
                                                     error);
    if (!renderer) {
        GTEST_SKIP() << "no OpenGL here: " << error;
    }
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& object = GameObject::Create("image", &canvas);
    object.AddComponent<engine::Image>().color = {0, 1, 0, 1};
    // The green must be visible first; otherwise its absence under the card would prove nothing.
    EXPECT_TRUE(near(at(renderer->render(W, H), W / 2, H / 2), {0, 255, 0}));
    showing = true;
    const Picture image = renderer->render(W, H);
    EXPECT_FALSE(near(at(image, W / 2, H / 2), {0, 255, 0}));
    EXPECT_FALSE(near(at(image, W - 2, H - 2), {0, 255, 0}));
}

// Where a text's ink falls in its rectangle follows its alignment; a button under a finger or one that
// cannot be used is drawn darker.
TEST_F(FrameRendererTest, TextAlignmentAndButtonTints) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& line = GameObject::Create("text", &canvas);
    auto& line_rect = line.AddComponent<engine::RectTransform>();
    line_rect.anchorMin = {0, 0};
    line_rect.anchorMax = {1, 1};
    line_rect.sizeDelta = {0, 0};
    engine::Text& text = line.AddComponent<engine::Text>();
    text.text = "Lap";
    text.fontSize = 20;
    text.color = Color::white();
    // Gives the mean column of all pixels with red above 128: lit pixels in columns 10 and 20 give
    // 15. With no lit pixel the result is -1, which avoids a division by zero.
    auto ink_x = [this] {
        const Picture image = frame();
        double sum = 0, count = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (at(image, x, y).r > 128) {
                    sum += x;
                    ++count;
                }
            }
        }
        return count > 0 ? sum / count : -1.0;
    };
    text.alignment = engine::TextAnchor::MiddleLeft;
    EXPECT_LT(ink_x(), W / 4.0);
    text.alignment = engine::TextAnchor::MiddleRight;
    EXPECT_GT(ink_x(), 3 * W / 4.0);
    // Hidden so that its white letters cannot mix with the button's colour in the samples that
    // follow.
    text.gameObject().SetActive(false);

    GameObject& object = GameObject::Create("button", &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    object.AddComponent<engine::Image>().color = Color::white();
    engine::Button& button = object.AddComponent<engine::Button>();
    // The untouched button's brightness is the reference for both tints. The touch is then
    // followed by a step, so that the input is handled before the next frame is drawn.
    const int plain = at(frame(), W / 2, H / 2).r;
    (*process_)->input().touch_down(0, {W / 2.0f, H / 2.0f});
    (*process_)->step();
    const int pressed = at(frame(), W / 2, H / 2).r;
    (*process_)->input().touch_up(0);
    (*process_)->step();
    // The finger was lifted and a step run before this, so the darker shade measured next comes
    // from the disabled state alone.
    button.interactable = false;
    const int disabled = at(frame(), W / 2, H / 2).r;
    // Expects a clear order: disabled is darker than pressed, and pressed is more than 30 below
    // plain.
    EXPECT_LT(pressed, plain - 30);
    EXPECT_LT(disabled, pressed);
}

TEST_F(FrameRendererTest, AUiImageCoversItsRectAndACanvasGroupAtAlphaZeroHidesIt) {
    GameObject& canvas = GameObject::Create("Canvas");
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    ui_image(canvas, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1, 0, 1});
    Picture image = frame();
    EXPECT_TRUE(near(at(image, W / 2, H / 2), {0, 255, 0}));
    // The rectangle starts at column 80 and row 45. This point, 82 and 47, is just inside; the
    // next, 77 and 42, is just outside, and column 243 is past the right edge at 240.
    EXPECT_TRUE(near(at(image, W / 4 + 2, H / 4 + 2), {0, 255, 0}));
    EXPECT_FALSE(near(at(image, W / 4 - 3, H / 4 - 3), {0, 255, 0}));
    EXPECT_FALSE(near(at(image, 3 * W / 4 + 3, H / 2), {0, 255, 0}));

    group.set_alpha(0);
    image = frame();
    // The scene has no camera, so once the UI is hidden only the empty screen's dark grey is left.
    EXPECT_TRUE(near(at(image, W / 2, H / 2), {24, 24, 24}));
}

TEST_F(FrameRendererTest, HalfTransparentUiBlendsOverTheWorld) {
    GameObject& canvas = GameObject::Create("Canvas");
    ui_image(canvas, {0, 0}, {1, 1}, {1, 1, 1, 0.5f});
    const Pixel p = at(frame(), W / 2, H / 2);
    // Half of white over 24 is 24 + 231 * 0.5 = 139.5. The tolerance of 6 is tighter than usual
    // but leaves room for rounding.
    EXPECT_TRUE(near(p, {140, 140, 140}, 6)) << p.r; // halfway from the empty screen (24) to white
}

TEST_F(FrameRendererTest, TextDrawsInsideItsRect) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& label = GameObject::Create("label", &canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.4f, 0.4f};
    rect.anchorMax = {0.6f, 0.6f};
    rect.sizeDelta = {0, 0};
    auto& text = label.AddComponent<engine::Text>();
    // Far too long for a box 64 pixels wide and 36 high, so letters would spill over if the text
    // were not held to its rectangle.
    text.text = "WWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWW";
    text.color = Color::white();
    text.fontSize = 20;
    const Picture image = frame();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool lit = at(image, x, y).r > 100;
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const auto w = static_cast<float>(W);
            const auto h = static_cast<float>(H);
            // The box is centred vertically, so it covers the same rows whether they are counted
            // from the top or the bottom, and y needs no flipping.
            const bool in = fx >= w * 0.4f && fx < w * 0.6f && fy >= h * 0.4f && fy < h * 0.6f;
            (in ? inside : outside) += lit ? 1 : 0;
        }
    }
    // Without a minimum inside, a frame with no text at all would pass the check below.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(FrameRendererTest, TheMinimapImageShowsTheMapCamerasView) {
    camera({0, 2, -10}, {0, 0, 0}); // looks at nothing but the ground and sky
    // Stands 100 units to the side and looks straight down on the yellow box, away from what the
    // main camera sees.
    engine::Camera& map = camera({100, 50, 0}, {90, 0, 0});
    map.orthographic = true;
    map.orthographicSize = 10;
    // This name is the only link between the camera and the RawImage below, so the two strings
    // must match.
    map.targetTexture = "minimap";
    box({100, 0, 0}, {40, 1, 40}, {1, 1, 0, 1});
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& holder = GameObject::Create("map", &canvas);
    auto& rect = holder.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.75f, 0.0f};
    rect.anchorMax = {1.0f, 0.4f};
    rect.sizeDelta = {0, 0};
    holder.AddComponent<engine::RawImage>().texture = "minimap";
    const Picture image = frame();
    // The anchors cover columns 240 to 320 and, counted from the top, rows 108 to 180. The sample
    // at 280 and 144 is the centre of that area.
    const Pixel in_map = at(image, W * 7 / 8, H * 8 / 10);
    EXPECT_GT(in_map.r, 150);
    EXPECT_GT(in_map.g, 150);
    EXPECT_LT(in_map.b, 60);
    const Pixel beside = at(image, W / 2, H * 8 / 10);
    // Passes if the main view has at least 20 less red or at least 20 more blue than the map at
    // the same height.
    EXPECT_FALSE(in_map.r - beside.r < 20 && in_map.b - beside.b > -20); // the main view has no yellow there
}

TEST_F(FrameRendererTest, TheUiIsPaintedAgainOnlyWhenItChanged) {
    GameObject& canvas = GameObject::Create("Canvas");
    engine::Image& image = ui_image(canvas, {0, 0}, {0.5f, 0.5f}, Color::red());
    frame();
    // Nothing changed since the first frame, so this one must reuse the painted UI and leave the
    // count at 1.
    frame();
    EXPECT_EQ(renderer_->frames().ui_paints(), 1);
    image.set_fillAmount(0.5f);
    frame();
    EXPECT_EQ(renderer_->frames().ui_paints(), 2);
}

TEST_F(FrameRendererTest, ACaptureAtFactorTwoIsTwiceTheScreenSize) {
    camera({0, 1, -10}, {0, 0, 0});
    box({0, 1, 0}, {4, 4, 1}, {0, 0, 1, 1});
    const auto path = process_->data_dir() / "shot.png";
    engine::ScreenCapture::CaptureScreenshot(path.string(), 2);
    (*process_)->step();
    // Waits for the file to be written; reading it earlier could find it missing or incomplete.
    engine::ScreenCapture::wait_for_writes();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto image = engine::PngCodec::decode(bytes, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2 * W);
    EXPECT_EQ(image->height, 2 * H);
    // In a picture of 640 by 360 the point (W, H) is the centre, where the blue box stands.
    EXPECT_GT(at(*image, W, H).b, 150);
}

} // namespace
