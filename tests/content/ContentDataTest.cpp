/*
 * Compares the embedded data files with the source folder, reads them as a whole, then feeds the
 * reader altered sets to see how it reports a fault. The faulty sets are built in memory from the
 * embedded list, one file changed at a time, so the folder itself stays as it is. A read gives
 * either the data or an error whose text is checked.
 */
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

// Maps each regular file under content/data to its bytes. Keys are relative with forward slashes,
// such as "tracks/career_03.json", to match the embedded paths, and binary mode keeps line endings
// unchanged.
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
    // Comparing maps ignores the order of the files but fails on a missing, extra or altered one.
    EXPECT_EQ(embedded, source_data_files());
}

TEST(ContentData, TheEmbeddedFilesRead) {
    const auto& data = ContentData::embedded();
    ASSERT_TRUE(data) << data.error()->what;
    EXPECT_FALSE(data->ads.network1.Interstitial_AdManager.unit_ids.empty());
    EXPECT_EQ(data->tracks.size(), 21u); // 15 career levels, 6 classic maps
}

// The embedded files with one file replaced (an empty text: left out) or one added.
std::vector<ContentFiles::File> with(std::string_view path, std::string_view text) {
    std::vector<ContentFiles::File> files;
    bool replaced = false;
    for (const ContentFiles::File& file : ContentFiles::all()) {
        if (file.path != path) {
            files.push_back(file);
        } else if (!text.empty()) {
            files.push_back({path, text});
            replaced = true;
        } else {
            // Marks the path as dealt with although nothing was added. Otherwise the check after
            // the loop would append it with an empty text, and the case would test an empty file
            // instead of a missing one.
            replaced = true;
        }
    }
    // The path matched no embedded file, as with notes/x.json, so it joins as an extra one.
    if (!replaced) {
        files.push_back({path, text});
    }
    return files;
}

// Each fault stops the read with one line that names the file and, where there is one, the field.
TEST(ContentData, AFaultNamesTheFile) {
    std::string bad_ads(*ContentFiles::find(ContentFiles::all(), "ads.json"));
    // The 16 characters replaced are the key, colon, space and 1000. If ads.json spaces them
    // differently, find returns npos and replace throws. The string must also outlive the cases,
    // which refer to it by view.
    bad_ads.replace(bad_ads.find("\"Init_RAM\": 1000"), 16, "\"Init_RAM\": \"lots\"");
    // The error must begin with `starts` and contain `names` somewhere; `what` only labels the
    // case in a failure.
    struct Case {
        const char* what;
        std::vector<ContentFiles::File> files;
        const char* starts;
        const char* names;
    };
    const std::vector<Case> cases{
        {"ads missing", with("ads.json", ""), "ads.json: ", "missing"},
        {"daily rewards missing", with("dailyrewards.json", ""), "dailyrewards.json: ", "missing"},
        {"a field of the wrong kind", with("ads.json", bad_ads), "ads.json: ", "/hub/Init_RAM"},
        {"no car", with("cars.json", R"({"cars": []})"), "cars.json: ", "/cars"},
        {"cars not JSON", with("cars.json", "{\"cars\": ["), "cars.json: ", "JSON"},
        {"an economy without its fields", with("economy.json", "{}"), "economy.json: ", "missing"},
        {"a bad track", with("tracks/career_03.json", R"({"width": 10})"), "tracks/career_03.json: ", "/"},
        {"sounds missing", with("sounds.json", ""), "sounds.json: ", "missing"},
        {"a note that is no note",
         with("sounds.json",
              R"({"clips": {"x": {"seconds": 1, "layers": [{"wave": "sine", "notes": "A4 H9"}]}}})"),
         "sounds.json: ", "/clips/x/layers/0/notes"},
        {"a wave of no kind",
         with("sounds.json", R"({"clips": {"x": {"seconds": 1, "layers": [{"wave": "hum", "hz": 9}]}}})"),
         "sounds.json: ", "/clips/x/layers/0/wave"},
        {"a level's track missing", with("tracks/classic_4.json", ""),
         "tracks/classic_4.json: missing: ", "scene New_Mode builds its level 4"},
        {"a file no reader knows, not JSON", with("notes/x.json", "{oops"), "notes/x.json: ", "JSON"},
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
