#include "game/race/Game_Manager.h"

engine::Ref<Game_Manager> Game_Manager::instance;
bool Game_Manager::nextbool = false;
bool Game_Manager::homebool = false;
bool Game_Manager::winlose_ads = false;
bool Game_Manager::isPause = false;
bool Game_Manager::isLoadingADShow = false;
std::string Game_Manager::next_level;
int Game_Manager::score = 0;
int Game_Manager::skid_points = 0;
bool Game_Manager::double_reward = false;
bool Game_Manager::Skip_this_level = false;

static engine::StaticReset reset_statics{[] {
    Game_Manager::instance = {};
    Game_Manager::nextbool = false;
    Game_Manager::homebool = false;
    Game_Manager::winlose_ads = false;
    Game_Manager::isPause = false;
    Game_Manager::isLoadingADShow = false;
    Game_Manager::next_level.clear();
    Game_Manager::score = 0;
    Game_Manager::skid_points = 0;
    Game_Manager::double_reward = false;
    Game_Manager::Skip_this_level = false;
}};
