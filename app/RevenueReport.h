#pragma once

#include "app/CareerPlayer.h"
#include "app/Runner.h"

#include <map>
#include <ostream>
#include <string>

namespace app {

// What the ad layer earned in one career.
struct CareerRevenue {
    double hours = 0.0;                     // unscaled play time
    std::map<std::string, int> impressions; // by network and format: "network1 interstitial", ...
    int offers = 0;                         // rewarded videos the screens asked for
    int offers_without_video = 0;           // of those, the ones no video opened for
    double revenue = 0.0;                   // US dollars, at the ad world's prices
};

// The career's figures from the networks' journal and the rewarded order's tally of the running launch.
CareerRevenue measure_career_revenue();

// Plays the whole career (as --play career, with the options' viewer) in each built-in ad world over seeds
// 1 to `seeds`, each on a data folder of its own, in up to `jobs` child processes at a time, and prints per
// world the mean and spread over the seeds of the impressions per hour by network and format, the app-open
// impressions, the rewarded offers that found no video, the revenue per hour and its loss against the clean
// world. 0 when every career ran to its end.
int run_revenue_report(const RunOptions& options, const CareerOptions& career, int seeds, int jobs,
                       std::ostream& out);

} // namespace app
