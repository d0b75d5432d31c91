/*
 * Plays one career per pair of ad world and seed, each in a forked child, and prints a table with
 * one row per world. The parent keeps a queue of waiting careers and a list of running ones,
 * starts children up to the limit, and waits for one to end. A child measures its figures while
 * its launch still runs, encodes them as one line of text and writes it to its pipe, and the
 * parent decodes that line. Figures are kept by world and seed, so each career is compared with
 * the career of the same seed in the first world.
 */
#include "app/RevenueReport.h"

#include "app/AdWorlds.h"
#include "app/ShownAds.h"
#include "engine/core/Time.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "platform/ads/AdPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iomanip>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// Seconds in an hour: 5400 s of play become 1.5 hours.
constexpr double kHour = 3600.0;

// The report's columns, by network and the format each unit was loaded as.
const std::vector<std::string> kColumns = {
    "network1 app_open", "network1 interstitial", "network1 rewarded", "network1 rewarded_interstitial",
    "network1 banner",   "network1 mrec",         "network2 app_open", "network2 banner",
    "network2 mrec",     "network3 interstitial", "network3 rewarded"};

// "hours offers without revenue", then "column=count" for each column, tab-separated: a child's figures.
std::string encode(const CareerRevenue& r) {
    std::ostringstream text;
    // 17 significant digits bring a double back exactly through text, so the parent averages the
    // same values the child measured. The order of the fields must match the reads in decode.
    text << std::setprecision(17) << r.hours << '\t' << r.offers << '\t' << r.offers_without_video << '\t'
         << r.revenue;
    for (const auto& [column, count] : r.impressions) {
        text << '\t' << column << '=' << count;
    }
    return text.str();
}

// Reads a line of encode. The four leading figures must all parse, so the empty text of a child
// that ended before writing gives nullopt.
std::optional<CareerRevenue> decode(const std::string& text) {
    std::istringstream in(text);
    CareerRevenue r;
    std::string field;
    if (!(in >> r.hours >> r.offers >> r.offers_without_video >> r.revenue)) {
        return std::nullopt;
    }
    // Takes the one character left after the revenue: the tab before the first column, or the
    // closing newline when there are no columns.
    in.get();
    while (std::getline(in, field, '\t')) {
        // Columns are split at tabs because their names hold a space: "network1 banner=12" gives
        // the key "network1 banner" and the count 12. atoi stops at the newline that ends the last
        // field.
        const auto equals = field.find('=');
        if (equals != std::string::npos) {
            r.impressions[field.substr(0, equals)] = std::atoi(field.c_str() + equals + 1);
        }
    }
    return r;
}

struct Spread {
    double mean = 0.0;
    double deviation = 0.0; // sample standard deviation
};

// Mean and sample deviation: 2, 4 and 6 have the mean 4 and squares summing to 8, so the deviation
// is the root of 8 / 2, which is 2. No values give 0 and 0.
Spread spread(const std::vector<double>& values) {
    Spread s;
    if (values.empty()) {
        return s;
    }
    for (double v : values) {
        s.mean += v;
    }
    s.mean /= static_cast<double>(values.size());
    // A single value keeps the deviation 0, as the divisor size - 1 would be 0.
    if (values.size() > 1) {
        double squares = 0.0;
        for (double v : values) {
            squares += (v - s.mean) * (v - s.mean);
        }
        s.deviation = std::sqrt(squares / static_cast<double>(values.size() - 1));
    }
    return s;
}

// One table cell: a mean of 12.34 and a deviation of 1.5 at one decimal read "12.3 ± 1.5".
std::string cell(const Spread& s, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f ± %.*f", decimals, s.mean, decimals, s.deviation);
    return text;
}

// One career in one world, in a child process; its figures come back through a pipe.
struct Child {
    // Index into builtin_ad_worlds(), and the first index of the figures.
    std::size_t world = 0;
    int seed = 0;
    // Set by the fork, and matched against what wait returns to find the career that ended.
    pid_t pid = -1;
    // The parent's read end, closed once the child's line has been read.
    int pipe = -1;
};

// Runs in the child and ends it there, so control does not go back into the parent's loop. The
// options are its own copy, since it changes the data folder and at_end.
[[noreturn]] void play_child(RunOptions options, const CareerOptions& career, int out) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-revenue-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's and returns a pointer into `pattern`, so the
    // string must be mutable and outlive `folder`. On failure the child writes nothing and exits
    // with 1.
    const char* folder = ::mkdtemp(pattern.data());
    int code = 1;
    if (folder != nullptr) {
        options.process.data_dir = folder;
        CareerRevenue figures;
        // The figures come from the current ad platform and from statics, so they are taken inside
        // the career's launch, not after run_career returns. The captured reference holds because
        // `figures` outlives that call.
        options.at_end = [&figures] { figures = measure_career_revenue(); };
        // The career's own output is dropped, so that parallel children don't mix their lines into
        // the report.
        std::ostringstream ignored;
        code = run_career(options, career, ignored);
        const std::string line = encode(figures) + "\n";
        (void)!::write(out, line.data(), line.size());
        // The folder is removed by hand before _exit, which runs no destructors. The error code
        // keeps a failed removal from throwing.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    ::_exit(code);
}

// Reads until end of file, which comes once no process holds the pipe's write end any more.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

} // namespace

// Reads the current platform's journal, so a launch must be running. Impressions and revenue come
// from the journal, the number of offers from the rewarded tally.
CareerRevenue measure_career_revenue() {
    platform::AdPlatform& ads = platform::AdPlatform::current();
    CareerRevenue r;
    r.hours = engine::Time::realtimeSinceStartup() / kHour;
    ShownAds reader;
    int rewarded_opened = 0;
    for (const platform::AdRecord& record : ads.journal().records()) {
        const std::optional<ShownAd> ad = reader.read(record);
        if (!ad) {
            continue;
        }
        ++r.impressions[ad->network + " " + ad->format];
        // A price reported with the ad wins. Without one, only the third network's ads are priced,
        // from the world's rule for their format, and a rule without revenue adds 0.
        if (!ad->paid.empty()) {
            r.revenue += std::atof(ad->paid.c_str()); // the world's prices are in US dollars
        } else if (record.network == platform::AdNetwork::Third) {
            const auto format =
                ad->format == "rewarded" ? platform::AdFormat::Rewarded : platform::AdFormat::Interstitial;
            r.revenue += ads.world().network3.rule(format, "").revenue.value_or(0.0);
        }
        // Both rewarded formats can answer an offer, so both count as opened.
        rewarded_opened += ad->format == "rewarded" || ad->format == "rewarded_interstitial" ? 1 : 0;
    }
    r.offers = NewAdsSettings_RC::statics.rewarded.asked;
    // 10 offers with 7 rewarded ads opened leave 3 without a video. The bound at 0 covers a
    // journal with more rewarded ads than offers asked.
    r.offers_without_video = std::max(0, r.offers - rewarded_opened);
    return r;
}

// First runs all the careers, then builds the table from what came back. `jobs` must be at least 1
// for a child to start.
int run_revenue_report(const RunOptions& options, const CareerOptions& career, int seeds, int jobs,
                       std::ostream& out) {
    const auto& worlds = builtin_ad_worlds();
    std::deque<Child> waiting;
    for (std::size_t world = 0; world < worlds.size(); ++world) {
        for (int seed = 1; seed <= seeds; ++seed) {
            waiting.push_back({world, seed});
        }
    }
    // figures[world][seed - 1]
    std::vector<std::vector<std::optional<CareerRevenue>>> figures(
        worlds.size(), std::vector<std::optional<CareerRevenue>>(static_cast<std::size_t>(seeds)));
    std::vector<Child> running;
    int failed = 0;
    // fork copies unwritten buffers, and a child that flushed its copy would print the parent's
    // text a second time.
    std::fflush(nullptr);
    out.flush();
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && static_cast<int>(running.size()) < jobs) {
            Child child = waiting.front();
            waiting.pop_front();
            int ends[2];
            // Without a pipe the career is counted as failed and its place in the figures stays
            // empty.
            if (::pipe(ends) != 0) {
                ++failed;
                continue;
            }
            RunOptions mine = options;
            // Only the seed and the ad world differ between careers; the rest of the options is
            // shared.
            mine.process.seed = static_cast<std::uint64_t>(child.seed);
            mine.ad_world = worlds[child.world].world;
            child.pid = ::fork();
            if (child.pid == 0) {
                ::close(ends[0]);
                play_child(std::move(mine), career, ends[1]);
            }
            ::close(ends[1]);
            // The parent has closed its write end by now. Left open, it would keep read_all from
            // seeing the end of the child's text, and later children would inherit it too.
            child.pipe = ends[0];
            running.push_back(child);
        }
        // A child writes one short line at its end, well inside a pipe's buffer: wait, then read.
        int status = 0;
        // Takes whichever child ends first, so results arrive in any order and are placed by their
        // world and seed.
        const pid_t done = ::wait(&status);
        const auto it =
            std::find_if(running.begin(), running.end(), [done](const Child& c) { return c.pid == done; });
        if (it == running.end()) {
            continue;
        }
        const std::optional<CareerRevenue> result = decode(read_all(it->pipe));
        ::close(it->pipe);
        // Figures count only with a normal exit and code 0: a career that failed may still have
        // written a line, which is then discarded.
        if (result && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            figures[it->world][static_cast<std::size_t>(it->seed - 1)] = result;
        } else {
            ++failed;
            out << "velmora: the career in " << worlds[it->world].name << ", seed " << it->seed
                << " did not run to its end\n";
        }
        // Frees a slot, which the next turn of the loop fills from the queue.
        running.erase(it);
    }

    // Columns with an impression entry in at least one career. The header, the rule below it and
    // the rows all apply this same test, which keeps the table aligned.
    std::set<std::string> seen;
    for (const auto& world : figures) {
        for (const auto& f : world) {
            for (const auto& [column, count] : f ? f->impressions : std::map<std::string, int>{}) {
                seen.insert(column);
            }
        }
    }
    out << "| world |";
    for (const std::string& column : kColumns) {
        out << (seen.contains(column) ? " " + column + " |" : "");
    }
    out << " app-open | rewarded offers without video | revenue per hour, USD | loss against clean, % "
           "|\n|---|";
    for (const std::string& column : kColumns) {
        out << (seen.contains(column) ? "---|" : "");
    }
    out << "---|---|---|---|\n";
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        std::map<std::string, std::vector<double>> per_hour;
        std::vector<double> app_open, without, offers, revenue, loss;
        for (std::size_t s = 0; s < figures[w].size(); ++s) {
            const auto& f = figures[w][s];
            // A career that failed or has no play time is left out, which also avoids a division
            // by zero. The world's mean then covers fewer seeds.
            if (!f || f->hours <= 0) {
                continue;
            }
            for (const std::string& column : kColumns) {
                // A column the career never showed counts as 0 instead of being skipped, so the
                // mean is over the same careers in every column.
                const auto found = f->impressions.find(column);
                per_hour[column].push_back((found == f->impressions.end() ? 0 : found->second) / f->hours);
            }
            const auto count = [&f](const char* column) {
                const auto found = f->impressions.find(column);
                return found == f->impressions.end() ? 0 : found->second;
            };
            app_open.push_back((count("network1 app_open") + count("network2 app_open")) / f->hours);
            // Offers are totals per career, not rates per hour.
            without.push_back(f->offers_without_video);
            offers.push_back(f->offers);
            revenue.push_back(f->revenue / f->hours);
            // World 0 is the baseline, so the clean world must stay first in the built-in list.
            // Pairing by seed compares careers that started alike; without a usable baseline the
            // seed adds no loss.
            const auto& clean = figures[0][s];
            if (clean && clean->hours > 0 && clean->revenue > 0) {
                const double clean_rate = clean->revenue / clean->hours;
                // A clean rate of 0.50 and a rate of 0.40 per hour give a loss of 20 %. A world
                // that earns more than the clean one shows a negative loss.
                loss.push_back(100.0 * (clean_rate - f->revenue / f->hours) / clean_rate);
            }
        }
        out << "| " << worlds[w].name << " |";
        for (const std::string& column : kColumns) {
            out << (seen.contains(column) ? " " + cell(spread(per_hour[column]), 0) + " |" : "");
        }
        out << " " << cell(spread(app_open), 1) << " | " << cell(spread(without), 1) << " of "
            << cell(spread(offers), 1) << " | " << cell(spread(revenue), 4) << " | " << cell(spread(loss), 1)
            << " |\n";
    }
    out << "(impressions and app-open per hour of play; each cell the mean ± the standard deviation over "
           "seeds "
           "1 to "
        << seeds << ")\n";
    return failed == 0 ? 0 : 1;
}

} // namespace app
