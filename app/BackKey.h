#pragma once

namespace app {

// The phone's back key, for a desktop: in a race it pauses (and resumes from the pause dialog); in the
// menus it taps the screen's Back button. Elsewhere it does nothing.
class BackKey {
public:
    // True when it tapped a button.
    static bool press();
};

} // namespace app
