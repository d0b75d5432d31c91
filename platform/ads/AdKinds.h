#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class AdNetwork { First, Second, Third };

// The first network serves every format; the second banners, MRECs and app-open ads; the third interstitials
// and rewarded videos.
enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner, Mrec };

// The failures the simulated networks report. A world error may carry any other code.
enum class AdErrorCode {
    NoFill = 1,
    NetworkError = 2,
    NotInitialised = 3,
    AdNotReady = 4,
    AlreadyShowing = 5,
    DisplayFailed = 6,
    Internal = 7,
};

std::string_view network_name(AdNetwork network);
std::string_view format_name(AdFormat format);
std::string_view error_code_name(int code); // "Unspecified" for a code outside AdErrorCode
// A number as the journal and descriptions write it: shortest form, no trailing zeros.
std::string number_text(double value);

} // namespace platform
