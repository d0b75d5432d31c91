#pragma once

#include <string>

// The engine's screen capture, reached from a source of its own: the capture's picture type and the UI's
// image component share a name.
void capture_screen_png(const std::string& path, int size_factor);
// Returns once every picture asked for so far is written or refused.
void wait_for_screen_pngs();
