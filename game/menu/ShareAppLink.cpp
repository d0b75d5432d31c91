/*
 * Builds a plain-text send intent from the subject and body fields and hands it to the platform; a
 * refusal is logged and not reported to the caller.
 */
#include "game/menu/ShareAppLink.h"

#include "platform/android/IntentBridge.h"

const engine::Operations<ShareAppLink> ShareAppLink::operations{
    {"shareText", &ShareAppLink::shareText},
};

void ShareAppLink::shareText() {
    platform::android::Intent intent;
    intent.action = "android.intent.action.SEND";
    intent.type = "text/plain";
    // Both fields are read at the tap, so a changed text goes out with the next share.
    intent.extras["android.intent.extra.SUBJECT"] = subject;
    intent.extras["android.intent.extra.TEXT"] = body;
    intent.chooser = true;
    intent.chooser_title = "Share Via";
    if (!platform::android::IntentBridge::current().startActivity(intent)) {
        engine::Debug::LogWarning("ShareAppLink: the platform refused the share");
    }
}
