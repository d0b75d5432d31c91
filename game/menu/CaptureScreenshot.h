#pragma once

#include "engine/core/Engine.h"

#include <string>

// Developer tool: the K key saves a numbered screenshot under the first free number.
class CaptureScreenshot : public engine::Component {
public:
    enum class SCQuality { LOW = 1, MEDIUM = 2, GOOD = 3, HIGH = 4, FANTASTIC = 5 };

    SCQuality quality = SCQuality::LOW;
    std::string path;
    std::string fileName = "Screenshot";
    int fileNo = 0;

    void Start() override;
    void Update() override;

private:
    std::string name_for(int number) const;
};
