/*
 * Enables the music source that trackno selects at start; each play_next call disables all the
 * sources and then enables the next one.
 */
#include "game/audio/EnableDisableGamePlayMusic.h"

const engine::Operations<EnableDisableGamePlayMusic> EnableDisableGamePlayMusic::operations{
    {"play_next", &EnableDisableGamePlayMusic::play_next},
};

void EnableDisableGamePlayMusic::Start() {
    enable_track(trackno, true);
}

// An editor value outside the three tracks starts the cycle again.
void EnableDisableGamePlayMusic::play_next() {
    // 0 leads to 1, 1 to 2, and 2 back to 0.
    trackno = trackno == 0 || trackno == 1 ? trackno + 1 : 0;
    for (int i = 0; i < static_cast<int>(allSongsMM.size()); ++i) {
        enable_track(i, false);
    }
    enable_track(trackno, true);
}

void EnableDisableGamePlayMusic::enable_track(int index, bool enabled) {
    // An index outside the array or an unset source is skipped.
    if (index >= 0 && index < static_cast<int>(allSongsMM.size()) && allSongsMM[index]) {
        allSongsMM[index]->set_enabled(enabled);
    }
}
