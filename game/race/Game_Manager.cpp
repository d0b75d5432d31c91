#include "game/race/Game_Manager.h"

engine::ProcessStatics<Game_Manager::Statics> Game_Manager::statics;
