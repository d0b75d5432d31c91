/*
 * Builds the ad worlds a run can be played in and looks them up by name. Each built-in starts from
 * a default world and changes one thing, either in the rule of every network and format or in a
 * single field of the world. A lookup tries the built-ins first and then reads the argument as a
 * JSON file. Both ways hand back a world of the caller's own, which set_click_rate can then change
 * in place.
 */
#include "app/AdWorlds.h"

#include <fstream>
#include <sstream>

namespace app {

namespace {

using platform::AdFormat;
using platform::AdNetwork;

constexpr AdNetwork kNetworks[] = {AdNetwork::First, AdNetwork::Second, AdNetwork::Third};
constexpr AdFormat kFullScreen[] = {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded,
                                    AdFormat::RewardedInterstitial};
constexpr AdFormat kFormats[] = {AdFormat::AppOpen,  AdFormat::Interstitial,
                                 AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                 AdFormat::Banner,   AdFormat::Mrec};

// The clean world with one change to every format of every network.
template <class Change>
platform::AdWorld every_format(const Change& change) {
    platform::AdWorld world;
    for (AdNetwork network : kNetworks) {
        for (AdFormat format : kFormats) {
            change(world.network(network).formats[format]);
        }
    }
    return world;
}

platform::AdWorld no_fill(double rate) {
    // The rule holds the chance of a fill, so the rate is turned round: no_fill(0.1) draws fills
    // at 0.9.
    return every_format([rate](platform::AdRule& rule) { rule.fill = platform::Draw::at_rate(1.0 - rate); });
}

// The loads take this long: a few seconds, as on a poor mobile connection.
constexpr double kSlowLoadSeconds = 8.0;
constexpr double kOfflineLaunchSeconds = 120.0;

std::vector<NamedAdWorld> make_builtins() {
    platform::AdWorld offline;
    offline.offline_seconds = kOfflineLaunchSeconds;
    platform::AdWorld consent;
    consent.consent.state = platform::network1::ConsentState::Required;
    return {
        {"clean", {}},
        {"no-fill-10", no_fill(0.1)},
        {"no-fill-30", no_fill(0.3)},
        {"offline-launch", offline},
        {"show-fails-10",
         every_format([](platform::AdRule& rule) { rule.show_fails = platform::Draw::at_rate(0.1); })},
        {"consent-required", consent},
        {"slow-loads", every_format([](platform::AdRule& rule) { rule.latency = kSlowLoadSeconds; })},
    };
}

std::string builtin_names() {
    std::string names;
    for (const NamedAdWorld& world : builtin_ad_worlds()) {
        names += (names.empty() ? "" : ", ") + world.name;
    }
    return names;
}

} // namespace

const std::vector<NamedAdWorld>& builtin_ad_worlds() {
    // Built on the first call and kept until exit, so the returned reference and the names in it
    // stay valid.
    static const std::vector<NamedAdWorld> worlds = make_builtins();
    return worlds;
}

engine::Result<NamedAdWorld> find_ad_world(std::string_view name_or_file) {
    // Built-ins win over files: "clean" never opens a file of that name, while "./clean" matches
    // no built-in and does.
    for (const NamedAdWorld& world : builtin_ad_worlds()) {
        if (world.name == name_or_file) {
            return world;
        }
    }
    const std::string file(name_or_file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{"--ad-world: " + file + " is neither a built-in ad world (" + builtin_names() +
                             ") nor a readable file"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::Result<platform::AdWorld> world = platform::AdWorld::from_json(text.str(), file);
    if (!world) {
        return engine::Error{"--ad-world: " + world.error()->what};
    }
    // The world is named by the path exactly as it was given.
    return NamedAdWorld{file, *world};
}

void set_click_rate(platform::AdWorld& world, double rate) {
    for (AdNetwork network : kNetworks) {
        platform::NetworkWorld& served = world.network(network);
        for (AdFormat format : kFullScreen) {
            served.formats[format].viewer.click_rate = rate;
        }
        // Rules kept per unit have a viewer of their own, which the loop over formats does not
        // reach. They take the rate whatever their format.
        for (auto& [unit, rule] : served.units) {
            rule.viewer.click_rate = rate;
        }
    }
}

} // namespace app
