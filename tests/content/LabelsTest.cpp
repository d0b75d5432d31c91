// The label table against the scenes the game builds: every button reads in words, and no words wait for a
// button that is gone.
#include "content/scenes/Labels.h"

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

using content::ButtonLabels;
using content::UnlabelledButton;

TEST(Labels, TheShippedTableFitsEveryButtonOfEveryScene) {
    const auto& data = content::ContentData::embedded();
    ASSERT_TRUE(data) << data.error()->what;
    // The checker returns a fault, so an empty result is the good outcome. It compares the
    // embedded table with the scenes in the build list.
    const auto fault = content::check_labels_against_scenes(data->labels, content::build_list());
    EXPECT_FALSE(fault) << fault->what;
}

TEST(Labels, ATableThatMissesAButtonOrNamesNoneIsRefusedNamingTheField) {
    // Two buttons named "Back" share one entry in the table. When that entry is missing, the
    // message gives the first of them in this order, the one under main_mode.
    const std::vector<UnlabelledButton> built{{"Play", "MainMenu: Canvas/menu/Play"},
                                              {"Back", "MainMenu: Canvas/main_mode/Back"},
                                              {"Back", "MainMenu: Canvas/Store_Panel/Back"}};
    const struct {
        std::map<std::string, std::string, std::less<>> words;
        std::string fault; // empty: accepted
    } cases[] = {
        {{{"Play", "Play"}, {"Back", "Back"}}, ""},
        {{{"Play", "Play"}},
         "labels.json: /buttons: no words for the button \"Back\" (MainMenu: Canvas/main_mode/Back)"},
        {{{"Play", "Play"}, {"Back", "Back"}, {"Tollbay", "Our games"}},
         "labels.json: /buttons/Tollbay: names no button that a scene builds"},
    };
    for (const auto& c : cases) {
        const auto fault = content::label_fault(ButtonLabels{c.words}, built);
        // An accepted table is turned into an empty text, so accepted and refused rows pass
        // through the same comparison.
        EXPECT_EQ(fault ? fault->what : "", c.fault);
    }
}

TEST(Labels, TheReaderRefusesWordsThatAreNotATextOrEmpty) {
    // Covers a value of the wrong kind, an empty text and an unknown top-level key; the message
    // gives the path of the field.
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"buttons": {"Play": 3}})", "labels.json: /buttons/Play: expected a string, got 3"},
        {R"({"buttons": {"Play": ""}})",
         "labels.json: /buttons/Play: expected the words a player reads, got an empty text"},
        {R"({"words": {}})", "labels.json: /words: unknown key"},
    };
    for (const auto& c : cases) {
        const auto labels = content::parse_button_labels(c.json);
        ASSERT_FALSE(labels) << c.json;
        EXPECT_EQ(labels.error()->what, c.fault);
    }
    // The key and the words differ here, which shows that the reader keeps the button's name apart
    // from what the player reads.
    const auto read = content::parse_button_labels(R"({"buttons": {"no_thanks": "No thanks"}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->words.at("no_thanks"), "No thanks");
}

} // namespace
