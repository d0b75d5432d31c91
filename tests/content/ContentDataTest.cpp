#include "content/ContentData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using content::ContentData;
using content::ContentFiles;

namespace {

std::map<std::string, std::string> source_data_files() {
    const std::filesystem::path root = std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "data";
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().lexically_relative(root).generic_string()] = text.str();
        }
    }
    return files;
}

TEST(ContentFiles, HoldEveryFileOfTheDataFolderAsItIs) {
    std::map<std::string, std::string> embedded;
    for (const ContentFiles::File& file : ContentFiles::all()) {
        embedded[std::string(file.path)] = std::string(file.text);
    }
    EXPECT_EQ(embedded, source_data_files());
}

TEST(ContentData, TheEmbeddedFilesRead) {
    const auto& data = ContentData::embedded();
    ASSERT_TRUE(data) << data.error()->what;
    EXPECT_FALSE(data->ads.network1.Interstitial_AdManager.unit_ids.empty());
    EXPECT_EQ(data->tracks.size(), 21u); // 15 career levels, 6 classic maps
}

// Each fault stops the read with one line that names the file and, where there is one, the field.
TEST(ContentData, AFaultNamesTheFile) {
    const std::string ads(*ContentFiles::find(ContentFiles::all(), "ads.json"));
    const std::string cars(*ContentFiles::find(ContentFiles::all(), "cars.json"));
    std::string bad_ads = ads;
    bad_ads.replace(bad_ads.find("\"Init_RAM\": 1000"), 16, "\"Init_RAM\": \"lots\"");
    struct Case {
        const char* what;
        std::vector<ContentFiles::File> files;
        const char* starts;
        const char* names;
    };
    const std::vector<Case> cases{
        {"ads missing", {{"cars.json", cars}}, "ads.json: ", "missing"},
        {"cars missing", {{"ads.json", ads}}, "cars.json: ", "missing"},
        {"a field of the wrong kind",
         {{"ads.json", bad_ads}, {"cars.json", cars}},
         "ads.json: ",
         "/hub/Init_RAM"},
        {"no car", {{"ads.json", ads}, {"cars.json", R"({"cars": []})"}}, "cars.json: ", "/cars"},
        {"cars not JSON", {{"ads.json", ads}, {"cars.json", "{\"cars\": ["}}, "cars.json: ", "JSON"},
        {"a bad track",
         {{"ads.json", ads}, {"cars.json", cars}, {"tracks/ring.json", R"({"width": 10})"}},
         "tracks/ring.json: ",
         "/"},
        {"a file no reader knows, not JSON",
         {{"ads.json", ads}, {"cars.json", cars}, {"notes/x.json", "{oops"}},
         "notes/x.json: ",
         "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = ContentData::read(c.files);
        ASSERT_FALSE(data);
        const std::string& error = data.error()->what;
        EXPECT_TRUE(error.starts_with(c.starts)) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
