#include "mediation/hub/AdSettings.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// Reads one JSON object into settings: unknown keys and values of the wrong kind are faults; missing keys
// keep their defaults. The first fault is kept.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool ok() const { return error_.empty(); }

    // The object at `key` of `parent`, or null when absent or faulty; `keys` are the keys it may hold.
    const json* object(const json& parent, const char* key, std::initializer_list<const char*> keys) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            return nullptr;
        }
        if (!it->is_object()) {
            fail(std::string(key) + " must be an object");
            return nullptr;
        }
        only(*it, key, keys);
        return &*it;
    }

    void only(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
        for (const auto& [name, value] : object.items()) {
            bool known = false;
            for (const char* k : keys) {
                known = known || name == k;
            }
            if (!known) {
                fail("unknown key " + where + "." + name);
            }
        }
    }

    void read(const json& o, const char* key, int& out) {
        const json* v = find(o, key);
        if (v == nullptr) {
            return;
        }
        // An unsigned value past the signed range would wrap on conversion: it is too large either way.
        const bool too_large_unsigned =
            v->is_number_unsigned() && v->get<unsigned long long>() > std::numeric_limits<int>::max();
        if (!v->is_number_integer() || too_large_unsigned ||
            v->get<long long>() < std::numeric_limits<int>::min() ||
            v->get<long long>() > std::numeric_limits<int>::max()) {
            fail(std::string(key) + " must be an integer");
            return;
        }
        out = static_cast<int>(v->get<long long>());
    }
    void read(const json& o, const char* key, float& out) {
        const json* v = find(o, key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_number() || !(std::fabs(v->get<double>()) <= std::numeric_limits<float>::max())) {
            fail(std::string(key) + " must be a number");
            return;
        }
        out = static_cast<float>(v->get<double>());
    }
    void read(const json& o, const char* key, std::string& out) {
        const json* v = find(o, key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_string()) {
            fail(std::string(key) + " must be a string");
            return;
        }
        out = v->get<std::string>();
    }
    void read(const json& o, const char* key, std::vector<std::string>& out) {
        const json* v = find(o, key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array()) {
            fail(std::string(key) + " must be an array of strings");
            return;
        }
        std::vector<std::string> ids;
        for (const json& id : *v) {
            if (!id.is_string()) {
                fail(std::string(key) + " must be an array of strings");
                return;
            }
            ids.push_back(id.get<std::string>());
        }
        out = std::move(ids);
    }

private:
    static const json* find(const json& o, const char* key) {
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }
    void fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
        }
    }

    std::string& error_;
};

void read_full_screen(Reader& r, const json& parent, const char* name, AdSettings::FullScreen& out) {
    if (const json* o = r.object(parent, name, {"unit_ids", "RAM_CHECK"})) {
        r.read(*o, "unit_ids", out.unit_ids);
        r.read(*o, "RAM_CHECK", out.RAM_CHECK);
    }
}

void read_banner(Reader& r, const json& parent, const char* name, AdSettings::Banner& out) {
    if (const json* o = r.object(parent, name, {"unit_ids", "position", "RAM_CHECK"})) {
        r.read(*o, "unit_ids", out.unit_ids);
        r.read(*o, "position", out.position);
        r.read(*o, "RAM_CHECK", out.RAM_CHECK);
    }
}

void read_slot(Reader& r, const json& parent, const char* name, AdSettings::Slot& out) {
    if (const json* o = r.object(parent, name, {"unit_id", "position", "RAM_CHECK"})) {
        r.read(*o, "unit_id", out.unit_id);
        r.read(*o, "position", out.position);
        r.read(*o, "RAM_CHECK", out.RAM_CHECK);
    }
}

void read_network1(Reader& r, const json& root, AdSettings::Network1& n) {
    const json* o = r.object(root, "network1",
                             {"AppOpen_AdManager", "AppOpenFailOver_AdManager", "Interstitial_AdManager",
                              "InterstitialFailOver_AdManager", "Rewarded_AdManager",
                              "RewardedFailOver_AdManager", "RewardedInterstitial_AdManager",
                              "BannerNormal_AdManager", "BannerAdaptive_AdManager", "RectBanner_AdManager"});
    if (o == nullptr) {
        return;
    }
    read_full_screen(r, *o, "AppOpen_AdManager", n.AppOpen_AdManager);
    read_full_screen(r, *o, "AppOpenFailOver_AdManager", n.AppOpenFailOver_AdManager);
    read_full_screen(r, *o, "Interstitial_AdManager", n.Interstitial_AdManager);
    read_full_screen(r, *o, "InterstitialFailOver_AdManager", n.InterstitialFailOver_AdManager);
    read_full_screen(r, *o, "Rewarded_AdManager", n.Rewarded_AdManager);
    read_full_screen(r, *o, "RewardedFailOver_AdManager", n.RewardedFailOver_AdManager);
    read_full_screen(r, *o, "RewardedInterstitial_AdManager", n.RewardedInterstitial_AdManager);
    read_banner(r, *o, "BannerNormal_AdManager", n.BannerNormal_AdManager);
    read_banner(r, *o, "BannerAdaptive_AdManager", n.BannerAdaptive_AdManager);
    read_banner(r, *o, "RectBanner_AdManager", n.RectBanner_AdManager);
}

void read_network2(Reader& r, const json& root, AdSettings::Network2& n) {
    const json* o =
        r.object(root, "network2",
                 {"SdkKey", "Init_RAM", "ApplovinABannerMM_AdManager", "ApplovinNBannerMM_AdManager",
                  "ApplovinMREC_AdManager", "AppOpenAdUnitId", "AppOpen_RAM_CHECK"});
    if (o == nullptr) {
        return;
    }
    r.read(*o, "SdkKey", n.SdkKey);
    r.read(*o, "Init_RAM", n.Init_RAM);
    read_slot(r, *o, "ApplovinABannerMM_AdManager", n.ApplovinABannerMM_AdManager);
    read_slot(r, *o, "ApplovinNBannerMM_AdManager", n.ApplovinNBannerMM_AdManager);
    read_slot(r, *o, "ApplovinMREC_AdManager", n.ApplovinMREC_AdManager);
    r.read(*o, "AppOpenAdUnitId", n.AppOpenAdUnitId);
    r.read(*o, "AppOpen_RAM_CHECK", n.AppOpen_RAM_CHECK);
}

void read_network3(Reader& r, const json& root, AdSettings::Network3& n) {
    const json* o =
        r.object(root, "network3", {"appKey", "Init_RAM", "Interstitial_RAM_CHECK", "Rewarded_RAM_CHECK"});
    if (o == nullptr) {
        return;
    }
    r.read(*o, "appKey", n.appKey);
    r.read(*o, "Init_RAM", n.Init_RAM);
    r.read(*o, "Interstitial_RAM_CHECK", n.Interstitial_RAM_CHECK);
    r.read(*o, "Rewarded_RAM_CHECK", n.Rewarded_RAM_CHECK);
}

} // namespace

std::optional<AdSettings> AdSettings::parse(std::string_view text, std::string& error) {
    error.clear();
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the ad settings are not a JSON object";
        return std::nullopt;
    }
    Reader r(error);
    r.only(root, "settings", {"hub", "revenue", "network1", "network2", "network3"});
    AdSettings s;
    if (const json* hub = r.object(root, "hub", {"Init_RAM", "adRequestCooldown"})) {
        r.read(*hub, "Init_RAM", s.hub.Init_RAM);
        r.read(*hub, "adRequestCooldown", s.hub.adRequestCooldown);
    }
    if (const json* revenue = r.object(root, "revenue", {"AppKey"})) {
        r.read(*revenue, "AppKey", s.revenue.AppKey);
    }
    read_network1(r, root, s.network1);
    read_network2(r, root, s.network2);
    read_network3(r, root, s.network3);
    if (!r.ok()) {
        return std::nullopt;
    }
    return s;
}

std::optional<AdSettings> AdSettings::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}
