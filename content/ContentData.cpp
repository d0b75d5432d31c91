/*
 * Turns a set of content files into one ContentData, or into an error for the first fault met.
 * Reading goes from the general to the particular: every .json file must be valid JSON, then each
 * known file is parsed, then the tracks, and last the tracks are checked against the levels the
 * gameplay scenes need. The embedded files are read once, on first use, and the clip bank is built
 * from that same result.
 */
#include "content/ContentData.h"

#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"

#include <nlohmann/json.hpp>
#include <tuple>

namespace content {

namespace {

constexpr std::string_view ads_file = "ads.json";
constexpr std::string_view cars_file = "cars.json";
constexpr std::string_view economy_file = "economy.json";
constexpr std::string_view links_file = "links.json";
constexpr std::string_view daily_rewards_file = "dailyrewards.json";
constexpr std::string_view sounds_file = "sounds.json";
constexpr std::string_view tracks_folder = "tracks/";
constexpr std::string_view json_suffix = ".json";

engine::Error missing(std::string_view path) {
    return {std::string(path) + ": missing"};
}

// A file that no reader knows yet must still be JSON, so a broken file never waits for its first reader.
const ContentFiles::File* first_not_json(std::span<const ContentFiles::File> files) {
    // Files without the .json suffix are passed over. The result points into the caller's span,
    // and null means that no file failed.
    for (const ContentFiles::File& file : files) {
        if (file.path.ends_with(json_suffix) && !nlohmann::json::accept(file.text)) {
            return &file;
        }
    }
    return nullptr;
}

// Looks the file up before parsing, so an absent file gives "cars.json: missing" and parse never
// runs on it.
template <class T>
engine::Result<T> read_known(std::span<const ContentFiles::File> files, std::string_view path,
                             engine::Result<T> (*parse)(std::string_view)) {
    const auto text = ContentFiles::find(files, path);
    if (!text) {
        return missing(path);
    }
    return parse(*text);
}

// Supplies the file name as the second argument, which gives the parser the one-argument form that
// read_known takes.
engine::Result<platform::dailyrewards::DailyRewardsSettings> parse_daily_rewards(std::string_view text) {
    return platform::dailyrewards::DailyRewardsSettings::Parse(text, std::string(daily_rewards_file));
}

engine::Result<std::vector<engine::audio::ClipSpec>> parse_sounds(std::string_view text) {
    return engine::audio::parse_clip_specs(text, std::string(sounds_file));
}

bool is_track(std::string_view path) {
    return path.starts_with(tracks_folder) && path.ends_with(json_suffix);
}

// Call only on a path that is_track accepts, since both cuts assume the prefix and suffix are
// there: "tracks/a.json" becomes "a".
std::string track_name(std::string_view path) {
    path.remove_prefix(tracks_folder.size());
    path.remove_suffix(json_suffix.size());
    return std::string(path);
}

// Each gameplay scene builds a level from every one of its tracks, and the race finds that level's objects
// by its index: a track left out is refused here, naming the scene, before any scene is built.
std::optional<engine::Error> missing_level(const ContentData& data) {
    for (const auto& [scene, career, levels] :
         {std::tuple{scenes::Classic_Mode, true, Game_Manager::career_levels},
          std::tuple{scenes::New_Mode, false, Game_Manager::classic_maps}}) {
        for (int level = 0; level < levels; ++level) {
            // The content:: is needed: the one-argument track_name above would otherwise hide the
            // overload that takes a mode and an index.
            const std::string name = content::track_name(career, level);
            if (!data.tracks.contains(name)) {
                return engine::Error{std::string(tracks_folder) + name + std::string(json_suffix) +
                                     ": missing: scene " + std::string(scene) + " builds its level " +
                                     std::to_string(level) + " from it"};
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Stops at the first error and hands it back unchanged, so a caller gets either complete data or
// one fault, never a partly filled ContentData.
engine::Result<ContentData> ContentData::read(std::span<const ContentFiles::File> files) {
    if (const ContentFiles::File* bad = first_not_json(files)) {
        return engine::Error{std::string(bad->path) + ": not JSON"};
    }
    ContentData data;
    auto ads = read_known(files, ads_file, &AdSettings::parse);
    if (!ads) {
        return *ads.error();
    }
    data.ads = *ads;
    auto cars = read_known(files, cars_file, &platform::parse_car_handling);
    if (!cars) {
        return *cars.error();
    }
    // A list that parses well but holds no car is still refused.
    if (cars->empty()) {
        return engine::Error{"cars.json: /cars: no car"};
    }
    data.cars = *cars;
    auto economy = read_known(files, economy_file, &parse_economy);
    if (!economy) {
        return *economy.error();
    }
    data.economy = *economy;
    auto links = read_known(files, links_file, &parse_menu_links);
    if (!links) {
        return *links.error();
    }
    data.links = *links;
    auto daily_rewards = read_known(files, daily_rewards_file, &parse_daily_rewards);
    if (!daily_rewards) {
        return *daily_rewards.error();
    }
    data.daily_rewards = *daily_rewards;
    auto sounds = read_known(files, sounds_file, &parse_sounds);
    if (!sounds) {
        return *sounds.error();
    }
    data.sounds = *sounds;
    auto labels = read_known(files, labels_file, &parse_button_labels);
    if (!labels) {
        return *labels.error();
    }
    data.labels = *labels;
    // Tracks are found by path, not from a fixed list, so an extra one is parsed and kept as well.
    // One track that fails to parse fails the whole read, even if no level uses it.
    for (const ContentFiles::File& file : files) {
        if (!is_track(file.path)) {
            continue;
        }
        std::string error;
        std::optional<Track> track = parse_track(file.text, file.path, error);
        if (!track) {
            return engine::Error{error};
        }
        data.tracks.emplace(track_name(file.path), *std::move(track));
    }
    // Runs only once every track is in the map; earlier, a track not yet reached would count as
    // missing.
    if (auto fault = missing_level(data)) {
        return *std::move(fault);
    }
    return data;
}

const engine::Result<ContentData>& ContentData::embedded() {
    // A function-local static: the read happens on the first call, and a failure is kept too, so
    // later calls return the same error without trying again.
    static const engine::Result<ContentData> data = read(ContentFiles::all());
    return data;
}

std::shared_ptr<const engine::audio::ClipBank> ContentData::clip_bank() {
    // If the embedded content failed to read, the bank is built from an empty clip list and the
    // error is not reported here; a caller who needs it must ask embedded(). All callers share the
    // one bank.
    static const auto bank = std::make_shared<const engine::audio::ClipBank>(
        embedded() ? embedded()->sounds : std::vector<engine::audio::ClipSpec>{});
    return bank;
}

// Null when no track has that name. Otherwise the pointer leads into this object's own map, so it
// must not outlive the ContentData; one taken from embedded() lasts as long as that static.
const Track* ContentData::track(std::string_view name) const {
    const auto at = tracks.find(name);
    return at == tracks.end() ? nullptr : &at->second;
}

} // namespace content
