/*
 * Declares a panel that keeps the chosen environment as a string between two calls:
 * modeSelectionPanel records it and Mode_Selected acts on it.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

// Holds the running count of rewarded videos, saved so that it carries on when the scene starts
// again.
inline constexpr std::string_view kVideoForModeKey = "videoforMode";

// The career environment panel: mountains or snow.
class ModeSelection : public engine::Component {
public:
    struct Statics {
        engine::Ref<ModeSelection> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    static constexpr int videos_to_unlock_snow = 3;

    engine::Ref<engine::Button> mode1btn; // mountains; child 0: its selection mark
    engine::Ref<engine::Button> mode2btn; // snow; child 0: its selection mark
    engine::Ref<engine::GameObject> mode2lock;
    engine::Ref<engine::GameObject> mode_warning;
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::Text> watch_videos_For_mode;
    // The last name given to modeSelectionPanel; "mountains" and "snow" are the values
    // Mode_Selected acts on.
    std::string SaveModeString;
    std::string tollbay_url; // empty: the cross-promotion button opens nothing

    void Start() override;

    void modeSelectionPanel(const std::string& name);
    void Mode_Selected();
    void watch_videoFor_unlock();
    void after_watch_video();
    // Opens snow and saves the unlock without looking at the video count.
    void after_unlock_modes();
    void bacl_btn();
    void close_warning();
    void tollbay();

    static const engine::Operations<ModeSelection> operations;

private:
    void open_snow();
    void show_snow_warning();
    void show_video_count(int count);
};
