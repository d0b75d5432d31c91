/*
 * Finds the bridge as an extension of the current process and appends each accepted intent to a
 * list; a refused one leaves no record.
 */
#include "platform/android/IntentBridge.h"

namespace platform::android {

IntentBridge& IntentBridge::current() {
    return engine::Process::current().extension<IntentBridge>();
}

bool IntentBridge::startActivity(const Intent& intent) {
    if (refuse_) {
        return false;
    }
    started_.push_back(intent);
    return true;
}

std::string IntentBridge::content_uri(const std::string& file_name) {
    return "content://com.velmora.game.files/" + file_name;
}

} // namespace platform::android
