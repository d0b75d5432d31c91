#pragma once

#include "engine/core/Engine.h"

#include <string>

// Shares a text through the phone's share chooser.
class ShareAppLink : public engine::Component {
public:
    std::string subject = "eg. subject";
    std::string body = "eg. body text";

    void shareText();

    static const engine::Operations<ShareAppLink> operations;
};
