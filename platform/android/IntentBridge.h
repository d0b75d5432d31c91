#pragma once

#include "engine/core/Process.h"

#include <map>
#include <string>
#include <vector>

namespace platform::android {

// One intent the game handed to the platform, as the receiving app would see it.
struct Intent {
    std::string action;
    std::string type;
    std::map<std::string, std::string> extras;
    std::string uri;         // the stream's address, when one is attached
    bool read_grant = false; // the receiver may read `uri`
    bool chooser = false;    // shown through the share chooser
    std::string chooser_title;
};

// Stand-in for the bridge to the phone's activities: records every intent started, in order. A test can make
// it refuse the next ones, as a platform that rejects an intent does.
class IntentBridge {
public:
    explicit IntentBridge(engine::Process&) {}
    static IntentBridge& current();

    // False when the platform refused the intent.
    bool startActivity(const Intent& intent);
    // A content address the receiving app can read for a file of the app's data folder.
    static std::string content_uri(const std::string& file_name);

    const std::vector<Intent>& started() const { return started_; }
    void refuse(bool refuse) { refuse_ = refuse; }
    void clear() { started_.clear(); }

private:
    std::vector<Intent> started_;
    bool refuse_ = false;
};

} // namespace platform::android
