/*
 * Describes a piece of UI text as plain data: the string, its colour, its font size and which of
 * nine places it takes in its rectangle.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    Color color = Color::black();
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

} // namespace engine
