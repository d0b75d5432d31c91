/*
 * Reads the ad settings from JSON into an AdSettings that starts out filled with defaults. Both
 * public entry points build a JsonDocument and hand it to read_settings, which walks the five
 * sections and passes each to its own reader. The readers return nothing, so a fault can only come
 * out through the document's result at the end.
 */
#include "mediation/hub/AdSettings.h"

#include "engine/io/JsonDocument.h"

namespace {

using engine::JsonNode;

// Zero is accepted and negative values are out of range. Where a floor is compared strictly, 0
// admits any device that reports some memory.
const auto kMegabytes = engine::JsonRange<int>::at_least(0);

// Missing objects and keys keep their defaults.
void read_full_screen(const JsonNode& parent, std::string_view name, AdSettings::FullScreen& out) {
    const std::optional<JsonNode> o = parent.member(name);
    // The list names the keys this object may hold. A new setting needs its key added here as well
    // as a read below, or files that use it are refused as having an unknown key.
    if (o && o->object({"unit_ids", "RAM_CHECK"})) {
        o->read("unit_ids", out.unit_ids);
        o->read("RAM_CHECK", out.RAM_CHECK, kMegabytes);
    }
}

void read_banner(const JsonNode& parent, std::string_view name, AdSettings::Banner& out) {
    const std::optional<JsonNode> o = parent.member(name);
    if (o && o->object({"unit_ids", "position", "RAM_CHECK"})) {
        o->read("unit_ids", out.unit_ids);
        o->read("position", out.position);
        o->read("RAM_CHECK", out.RAM_CHECK, kMegabytes);
    }
}

// A slot holds one unit_id, unlike the unit_ids list of a banner, so the two shapes cannot share a
// reader.
void read_slot(const JsonNode& parent, std::string_view name, AdSettings::Slot& out) {
    const std::optional<JsonNode> o = parent.member(name);
    if (o && o->object({"unit_id", "position", "RAM_CHECK"})) {
        o->read("unit_id", out.unit_id);
        o->read("position", out.position);
        o->read("RAM_CHECK", out.RAM_CHECK, kMegabytes);
    }
}

void read_hub(const JsonNode& root, AdSettings::Hub& hub) {
    const std::optional<JsonNode> o = root.member("hub");
    if (o && o->object({"Init_RAM", "adRequestCooldown"})) {
        o->read("Init_RAM", hub.Init_RAM, kMegabytes);
        // Checked as a double although the field is a float; zero is allowed and means no minimum
        // wait beyond the moment of the last request.
        o->read("adRequestCooldown", hub.adRequestCooldown, engine::JsonRange<double>::at_least(0));
    }
}

void read_revenue(const JsonNode& root, AdSettings::Revenue& revenue) {
    const std::optional<JsonNode> o = root.member("revenue");
    if (o && o->object({"AppKey"})) {
        o->read("AppKey", revenue.AppKey);
    }
}

void read_network1(const JsonNode& root, AdSettings::Network1& n) {
    const std::optional<JsonNode> o = root.member("network1");
    // If the section is absent or its object check fails, none of the ten managers below is read
    // and their defaults stand.
    if (!o || !o->object({"AppOpen_AdManager", "AppOpenFailOver_AdManager", "Interstitial_AdManager",
                          "InterstitialFailOver_AdManager", "Rewarded_AdManager",
                          "RewardedFailOver_AdManager", "RewardedInterstitial_AdManager",
                          "BannerNormal_AdManager", "BannerAdaptive_AdManager", "RectBanner_AdManager"})) {
        return;
    }
    read_full_screen(*o, "AppOpen_AdManager", n.AppOpen_AdManager);
    read_full_screen(*o, "AppOpenFailOver_AdManager", n.AppOpenFailOver_AdManager);
    read_full_screen(*o, "Interstitial_AdManager", n.Interstitial_AdManager);
    read_full_screen(*o, "InterstitialFailOver_AdManager", n.InterstitialFailOver_AdManager);
    read_full_screen(*o, "Rewarded_AdManager", n.Rewarded_AdManager);
    read_full_screen(*o, "RewardedFailOver_AdManager", n.RewardedFailOver_AdManager);
    read_full_screen(*o, "RewardedInterstitial_AdManager", n.RewardedInterstitial_AdManager);
    read_banner(*o, "BannerNormal_AdManager", n.BannerNormal_AdManager);
    read_banner(*o, "BannerAdaptive_AdManager", n.BannerAdaptive_AdManager);
    read_banner(*o, "RectBanner_AdManager", n.RectBanner_AdManager);
}

void read_network2(const JsonNode& root, AdSettings::Network2& n) {
    const std::optional<JsonNode> o = root.member("network2");
    if (!o || !o->object({"SdkKey", "Init_RAM", "ApplovinABannerMM_AdManager", "ApplovinNBannerMM_AdManager",
                          "ApplovinMREC_AdManager", "AppOpenAdUnitId", "AppOpen_RAM_CHECK"})) {
        return;
    }
    o->read("SdkKey", n.SdkKey);
    o->read("Init_RAM", n.Init_RAM, kMegabytes);
    read_slot(*o, "ApplovinABannerMM_AdManager", n.ApplovinABannerMM_AdManager);
    read_slot(*o, "ApplovinNBannerMM_AdManager", n.ApplovinNBannerMM_AdManager);
    // This slot's default floor is 2500, not the usual 2000 of a Slot, so leaving out its
    // RAM_CHECK keeps 2500.
    read_slot(*o, "ApplovinMREC_AdManager", n.ApplovinMREC_AdManager);
    o->read("AppOpenAdUnitId", n.AppOpenAdUnitId);
    o->read("AppOpen_RAM_CHECK", n.AppOpen_RAM_CHECK, kMegabytes);
}

void read_network3(const JsonNode& root, AdSettings::Network3& n) {
    const std::optional<JsonNode> o = root.member("network3");
    if (!o || !o->object({"appKey", "Init_RAM", "Interstitial_RAM_CHECK", "Rewarded_RAM_CHECK"})) {
        return;
    }
    o->read("appKey", n.appKey);
    o->read("Init_RAM", n.Init_RAM, kMegabytes);
    o->read("Interstitial_RAM_CHECK", n.Interstitial_RAM_CHECK, kMegabytes);
    o->read("Rewarded_RAM_CHECK", n.Rewarded_RAM_CHECK, kMegabytes);
}

// Every section is read even when an earlier one was missing, since no reader stops the next.
engine::Result<AdSettings> read_settings(const engine::JsonDocument& doc) {
    AdSettings s;
    const JsonNode root = doc.root();
    // If the root fails this check, s stays all defaults, but the document still decides below
    // whether the caller gets it.
    if (root.object({"hub", "revenue", "network1", "network2", "network3"})) {
        read_hub(root, s.hub);
        read_revenue(root, s.revenue);
        read_network1(root, s.network1);
        read_network2(root, s.network2);
        read_network3(root, s.network3);
    }
    // Asked for last, because only after all the reads can the document know of each fault. The
    // settings are moved into the result, so s must not be used afterwards.
    return doc.result(std::move(s));
}

} // namespace

engine::Result<AdSettings> AdSettings::parse(std::string_view text) {
    // Text in memory has no path of its own, so a fixed document name is supplied.
    return read_settings(engine::JsonDocument::parse(text, "ads.json"));
}

engine::Result<AdSettings> AdSettings::load(const std::filesystem::path& file) {
    return read_settings(engine::JsonDocument::load(file));
}
