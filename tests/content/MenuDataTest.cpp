/*
 * Checks that the content files built into the program parse, and that a faulty copy is refused
 * with an error naming the field at fault. Faulty input is made by changing one place in the
 * shipped text, so the rest stays valid and the error can only come from that change.
 */
#include "content/scenes/MenuData.h"

#include "content/ContentData.h"
#include "content/ContentFiles.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// An unknown name gives empty text, which edited() then reports as a failed search.
std::string shipped(const char* name) {
    return std::string(content::ContentFiles::find(content::ContentFiles::all(), name).value_or(""));
}

// The shipped file with its first `from` replaced by `to`.
std::string edited(const char* name, const std::string& from, const std::string& to) {
    std::string text = shipped(name);
    // A miss is reported and the text returned unchanged, because std::string::replace throws when
    // given npos as its position.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(MenuData, ShippedFilesRead) {
    const auto& data = content::ContentData::embedded();
    ASSERT_TRUE(data) << data.error()->what;
    const content::Economy* economy = &data->economy;
    EXPECT_EQ(economy->cars.size(), static_cast<std::size_t>(content::economy_car_count));
    EXPECT_EQ(economy->cars[1].price, 800);
    EXPECT_EQ(economy->cars[1].drift_prices[1], 700);
    EXPECT_EQ(economy->video_coins, 200);
    const content::MenuLinks* links = &data->links;
    EXPECT_NE(links->rate_url.find("velmora"), std::string::npos);
}

TEST(MenuData, FaultyEconomyNamesTheField) {
    // Each row breaks one rule: syntax, sign, type, list length, range, unknown key, missing key
    // or whole number. A misspelt key is reported under its wrong spelling, as in "/cars/1/brak",
    // and not as the missing "brake". Text that is cut off has no field to name, so the file name
    // is enough.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{\"cars\": [", "economy.json"},
        {edited("economy.json", "\"price\": 800", "\"price\": -800"), "/cars/1/price"},
        {edited("economy.json", "\"price\": 800", "\"price\": \"800\""), "/cars/1/price"},
        {edited("economy.json", "[300, 700]", "[300]"), "/cars/1/drift_prices"},
        {edited("economy.json", "\"speed\": 0.6", "\"speed\": 1.6"), "/cars/1/speed"},
        {edited("economy.json", "\"brake\": 0.4", "\"brak\": 0.4"), "/cars/1/brak"},
        {edited("economy.json", "{\"price\": 0, ", "{"), "/cars/0/price"},
        {edited("economy.json", "[0.2, 0.6, 1.0]", "[0.2, 0.6]"), "/drift_bars"},
        {edited("economy.json", "\"video_coins\": 200", "\"video_coins\": 2.5"), "/video_coins"},
        {edited("economy.json", "\"video_coins\": 200", "\"coins\": 200"), "/coins"},
    };
    for (const auto& c : cases) {
        const auto economy = content::parse_economy(c.text);
        ASSERT_FALSE(economy) << c.says;
        EXPECT_NE(economy.error()->what.find(c.says), std::string::npos) << economy.error()->what;
    }
    // Removes one car's whole line with its comma and line break, so the JSON stays valid and only
    // the count is wrong. The spaces must match the shipped file exactly.
    const auto nine_cars = edited("economy.json",
                                  "    {\"price\": 0,     \"drift_prices\": [200, 500],     "
                                  "\"speed\": 0.5,  \"brake\": 0.3},\n",
                                  "");
    const auto economy = content::parse_economy(nine_cars);
    ASSERT_FALSE(economy);
    EXPECT_NE(economy.error()->what.find("/cars: expected 10 cars, got 9"), std::string::npos)
        << economy.error()->what;
}

TEST(MenuData, FaultyLinksNameTheField) {
    const auto number = content::parse_menu_links(edited("links.json", "\"Velmora drift racing\"", "7"));
    ASSERT_FALSE(number);
    EXPECT_NE(number.error()->what.find("links.json: /share_subject"), std::string::npos)
        << number.error()->what;
    // With every field absent, the error has to name rate_url.
    const auto missing = content::parse_menu_links("{}");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error()->what.find("/rate_url"), std::string::npos) << missing.error()->what;
}

} // namespace
