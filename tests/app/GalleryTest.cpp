// The gallery's tour from a first launch: a picture of every screen, each its own.
#include "app/GalleryTour.h"
#include "app/Pictures.h"
#include "content/scenes/BuildSettings.h"
#include "engine/draw/PngCodec.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "tests/support/TestProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

// Where no OpenGL context can be made, every capture is the same plain picture.
bool can_render(std::string& error) {
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    return engine::HeadlessRenderer::attach({}, error) != nullptr;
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
    ASSERT_EQ(files.size(), 25u);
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
    std::filesystem::remove_all(dir);
}

} // namespace
