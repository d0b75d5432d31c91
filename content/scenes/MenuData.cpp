/*
 * Turns the economy and link JSON texts into plain structs. Each parse function makes a document,
 * and a reader walks it from the root and copies field by field into a struct with default values.
 * The readers don't stop at a bad field: faults are left with the document, and its result call at
 * the end decides what the caller gets.
 */
#include "content/scenes/MenuData.h"

#include "engine/io/JsonDocument.h"

namespace content {

namespace {

using engine::JsonDocument;
using engine::JsonNode;
using Coins = engine::JsonRange<int>;
using Fraction = engine::JsonRange<double>;

// Zero is accepted, so an offer can be free, while a negative amount is out of range.
const Coins kCoins = Coins::at_least(0);
const Fraction kFraction = Fraction::between(0, 1);

// An array that must hold exactly `count` elements; fewer or more is a fault naming the array.
std::vector<JsonNode> exactly(const JsonNode& array, std::size_t count, std::string_view what) {
    // The elements are fetched before the failed check, so a node already at fault gets no second
    // message about its count.
    std::vector<JsonNode> elements = array.elements();
    if (!array.failed() && elements.size() != count) {
        array.fail("expected " + std::to_string(count) + " " + std::string(what) + ", got " +
                   std::to_string(elements.size()));
        // The empty list keeps callers that index a fixed array by element from running past its
        // end. Three drift prices, for example, give "expected 2 prices, got 3" and no price is
        // copied.
        return {};
    }
    return elements;
}

CarOffer read_car(const JsonNode& car) {
    CarOffer offer;
    // A car of the wrong shape comes back with its zero defaults and is still added to the list,
    // so the fault must be taken from the document and not from the offer.
    if (!car.object({"price", "drift_prices", "speed", "brake"})) {
        return offer;
    }
    car.required("price").get(offer.price, kCoins);
    const std::vector<JsonNode> drift =
        exactly(car.required("drift_prices"), offer.drift_prices.size(), "prices");
    for (std::size_t i = 0; i < drift.size(); ++i) {
        drift[i].get(offer.drift_prices[i], kCoins);
    }
    car.required("speed").get(offer.speed, kFraction);
    car.required("brake").get(offer.brake, kFraction);
    return offer;
}

engine::Result<Economy> read_economy(const JsonDocument& doc) {
    const JsonNode root = doc.root();
    Economy economy;
    if (root.object({"cars", "drift_bars", "video_coins"})) {
        for (const JsonNode& car : exactly(root.required("cars"), economy_car_count, "cars")) {
            economy.cars.push_back(read_car(car));
        }
        const std::vector<JsonNode> bars =
            exactly(root.required("drift_bars"), economy.drift_bars.size(), "bars");
        for (std::size_t i = 0; i < bars.size(); ++i) {
            bars[i].get(economy.drift_bars[i], kFraction);
        }
        root.required("video_coins").get(economy.video_coins, kCoins);
    }
    return doc.result(std::move(economy));
}

engine::Result<MenuLinks> read_links(const JsonDocument& doc) {
    const JsonNode root = doc.root();
    MenuLinks links;
    if (root.object({"rate_url", "developer_url", "more_games_url", "tollbay_url", "share_subject",
                     "share_body", "share_image_text"})) {
        root.required("rate_url").get(links.rate_url);
        root.required("developer_url").get(links.developer_url);
        root.required("more_games_url").get(links.more_games_url);
        root.required("tollbay_url").get(links.tollbay_url);
        root.required("share_subject").get(links.share_subject);
        root.required("share_body").get(links.share_body);
        root.required("share_image_text").get(links.share_image_text);
    }
    return doc.result(std::move(links));
}

} // namespace

engine::Result<Economy> parse_economy(std::string_view json_text) {
    // No file is opened here: the text comes from the caller, and the name goes along for the
    // error messages.
    return read_economy(JsonDocument::parse(json_text, "economy.json"));
}

engine::Result<MenuLinks> parse_menu_links(std::string_view json_text) {
    return read_links(JsonDocument::parse(json_text, "links.json"));
}

} // namespace content
