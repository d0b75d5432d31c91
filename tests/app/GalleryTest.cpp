// The gallery's tour from a first launch: a picture of every screen, each its own.
#include "app/GalleryTour.h"
#include "app/Pictures.h"
#include "content/scenes/BuildSettings.h"
#include "engine/draw/PngCodec.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

// Where no OpenGL context can be made, every capture is the same plain picture.
bool can_render(std::string& error) {
    // Tries a renderer in a process of its own, which ends with this function, before the gallery
    // run begins.
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    return engine::HeadlessRenderer::attach({}, error) != nullptr;
}

// Near-white pixels in the band across the fail dialog where the revive offer's caption is written: white
// words over the dark dialog, where the race behind it and the dialog's own buttons have none.
int caption_pixels(const engine::Picture& picture) {
    int count = 0;
    for (int y = picture.height * 685 / 1000; y < picture.height * 740 / 1000; ++y) {
        for (int x = picture.width * 23 / 100; x < picture.width * 77 / 100; ++x) {
            const std::uint8_t* pixel = &picture.rgba[picture.offset(x, y)];
            count += std::min({pixel[0], pixel[1], pixel[2]}) > 200 ? 1 : 0;
        }
    }
    return count;
}

std::size_t index_of(const std::vector<std::string>& files, const std::string& file) {
    return static_cast<std::size_t>(std::find(files.begin(), files.end(), file) - files.begin());
}

TEST(Gallery, WritesEveryScreenOnceAsAPictureOfItsOwn) {
#ifdef VELMORA_SANITIZED
    GTEST_SKIP() << "under ctest the leak checker's tracer crashes on the software rasteriser's threads at "
                    "exit; the renderer's own tests cover it in this build";
#endif
    std::string error;
    if (!can_render(error)) {
        GTEST_SKIP() << "no OpenGL here: " << error;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-gallery-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ostringstream out;
    ASSERT_EQ(app::run_gallery(app::RunOptions{}, dir, out), 0) << out.str();

    const std::vector<std::string> files = app::GalleryTour::files();
    ASSERT_EQ(files.size(), 26u);
    std::vector<engine::Picture> pictures;
    for (const std::string& file : files) {
        std::ifstream in(dir / file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto picture = engine::PngCodec::decode(bytes, error);
        ASSERT_TRUE(picture) << file << ": " << error;
        EXPECT_EQ(picture->width, 1920) << file;
        EXPECT_EQ(picture->height, 1080) << file;
        pictures.push_back(*std::move(picture));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i].rgba, pictures[j].rgba) << files[i] << " and " << files[j] << " are alike";
        }
    }
    // the revive offer over the lost race: its caption, not the race before it or the dialog after it
    const std::size_t offer = index_of(files, "race_revive_offer.png");
    ASSERT_TRUE(offer > 0 && offer + 1 < files.size());
    const int caption = caption_pixels(pictures[offer]);
    EXPECT_GT(caption, 2000) << "race_revive_offer.png shows no caption";
    for (const std::size_t other : {offer - 1, offer + 1}) {
        EXPECT_GT(caption, 10 * caption_pixels(pictures[other])) << files[other];
    }
    std::filesystem::remove_all(dir);
}

} // namespace
