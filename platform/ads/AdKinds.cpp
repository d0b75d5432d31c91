/*
 * Turns the ad enums, error codes and numbers into the text used in logs and keys. The format
 * names also go into NetworkWorld::stream_key, whose text helps seed the draws, so renaming one
 * changes the random outcomes of that format.
 */
#include "platform/ads/AdKinds.h"

#include <iomanip>
#include <sstream>

namespace platform {

std::string_view network_name(AdNetwork network) {
    switch (network) {
    case AdNetwork::First:
        return "network1";
    case AdNetwork::Second:
        return "network2";
    case AdNetwork::Third:
        return "network3";
    }
    return "network?";
}

std::string_view format_name(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen:
        return "app_open";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::RewardedInterstitial:
        return "rewarded_interstitial";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Mrec:
        return "mrec";
    }
    return "format?";
}

// Casting an arbitrary int is well defined because the enum's underlying type is int; 42 matches
// no case and falls through to the last return.
std::string_view error_code_name(int code) {
    switch (static_cast<AdErrorCode>(code)) {
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NotInitialised:
        return "NotInitialised";
    case AdErrorCode::AdNotReady:
        return "AdNotReady";
    case AdErrorCode::AlreadyShowing:
        return "AlreadyShowing";
    case AdErrorCode::DisplayFailed:
        return "DisplayFailed";
    case AdErrorCode::Internal:
        return "Internal";
    }
    return "Unspecified";
}

// Twelve significant digits in the stream's default notation: 2.0 gives "2", 0.0015 gives
// "0.0015", and 1e12, with thirteen digits, gives "1e+12".
std::string number_text(double value) {
    std::ostringstream out;
    out << std::setprecision(12) << value;
    return out.str();
}

} // namespace platform
