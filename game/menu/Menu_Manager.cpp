#include "game/menu/Menu_Manager.h"

engine::ProcessStatics<Menu_Manager::Statics> Menu_Manager::statics;
