/*
 * Tests screenshots from the request to the file on disk. CaptureScreenshot only records a
 * request, the picture is made at the end of the next stepped frame, and the file is written
 * separately from that. The tests therefore call `wait_for_writes` before they look at the file or
 * the log, then decode the PNG to check its size and pixels.
 */
#include "engine/draw/ScreenCapture.h"

#include "engine/draw/PngCodec.h"
#include "tests/support/TestProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

// Small enough that even the largest allowed factor gives a modest picture, with sides that differ
// so that swapped width and height would show.
engine::ProcessOptions small_screen() {
    engine::ProcessOptions options;
    options.screen_width = 64;
    options.screen_height = 36;
    return options;
}

std::optional<engine::Picture> read_png(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    return engine::PngCodec::decode(bytes, error);
}

TEST(ScreenCapture, WithoutARendererWritesAPlainPictureOfTheScaledScreenAtTheFramesEnd) {
    struct Case {
        int factor;
        int width;
        int height;
    };
    // Factors below 1 count as 1, so 0 and -3 both give the plain 64 by 36 picture.
    const Case cases[] = {{1, 64, 36}, {2, 128, 72}, {0, 64, 36}, {-3, 64, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        engine::TestProcess p(small_screen());
        const auto path = p.data_dir() / "shot.png";
        engine::ScreenCapture::CaptureScreenshot(path.string(), c.factor);
        // Without this wait, a file written too early could still be on its way and the next check
        // would miss it.
        engine::ScreenCapture::wait_for_writes();
        EXPECT_FALSE(std::filesystem::exists(path)); // nothing before the frame is drawn
        p->step();
        engine::ScreenCapture::wait_for_writes();
        const auto image = read_png(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->rgba[3], 255);
    }
}

TEST(ScreenCapture, AnAttachedSourceDrawsThePictureAtTheScaledSize) {
    engine::TestProcess p(small_screen());
    int asked_width = 0;
    int asked_height = 0;
    // The source is asked for the final size, 64 * 3 by 36 * 3, so it draws at full detail instead
    // of having a small picture enlarged.
    engine::ScreenCapture::attach_source([&](int width, int height) {
        asked_width = width;
        asked_height = height;
        return engine::Picture::filled(width, height, 200, 10, 30);
    });
    const auto path = p.data_dir() / "shot.png";
    engine::ScreenCapture::CaptureScreenshot(path.string(), 3);
    p->step();
    engine::ScreenCapture::wait_for_writes();
    EXPECT_EQ(asked_width, 192);
    EXPECT_EQ(asked_height, 108);
    const auto image = read_png(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba[0], 200);
    // The last pixel of the 192 by 108 picture; + 2 picks its blue byte, 30. Together with the red
    // of the first pixel, this shows the picture was stored whole.
    EXPECT_EQ(image->rgba[image->offset(191, 107) + 2], 30);
}

TEST(ScreenCapture, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    engine::TestProcess p(small_screen());
    const auto path = p.data_dir() / "no such folder" / "shot.png";
    engine::ScreenCapture::CaptureScreenshot(path.string(), 1);
    // An empty path must fail in the same way. Its message has nothing between "to" and the colon,
    // so the count below matches this request and not the one above.
    engine::ScreenCapture::CaptureScreenshot("", 1);
    p->run_frames(2);
    engine::ScreenCapture::wait_for_writes();
    EXPECT_TRUE(p->log().contains("Screenshot not written to " + path.string() + ": cannot create"));
    EXPECT_EQ(p->log().count("Screenshot not written to : "), 1u);
}

TEST(ScreenCapture, AnOversizedFactorIsCappedWithAWarning) {
    engine::TestProcess p(small_screen());
    const auto path = p.data_dir() / "big.png";
    engine::ScreenCapture::CaptureScreenshot(path.string(), 1000);
    p->step();
    engine::ScreenCapture::wait_for_writes();
    EXPECT_TRUE(p->log().contains("Screenshot size factor 1000 capped at 8"));
    const auto image = read_png(path);
    ASSERT_TRUE(image);
    // The factor of 1000 becomes 8, so the width is 64 * 8 = 512.
    EXPECT_EQ(image->width, 64 * engine::ScreenCapture::max_factor);
}

TEST(PngCodec, RefusesWhatIsNotAPicture) {
    std::string error;
    EXPECT_TRUE(engine::PngCodec::encode(engine::Picture{}, error).empty());
    EXPECT_FALSE(error.empty());
    // Begins like a PNG but breaks off before the 8-byte signature is complete.
    const std::vector<std::uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(engine::PngCodec::decode(junk, error));
}

} // namespace
