#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

#include <string>

// Shares a picture of the screen with another app.
class ShareImageCanvas : public engine::Component {
public:
    bool isProcessing = false;
    engine::Ref<engine::Image> buttonShare;
    std::string ext_text;

    void ButtonShare();
    engine::Routine ShareScreenshot();

    // The picture's file name for a local time: "yyyy-MM-dd-HHmmss.png".
    static std::string file_name_for(std::chrono::system_clock::time_point local_time);

    static const engine::Operations<ShareImageCanvas> operations;

private:
    void send(const std::string& file_name);
};
