#include "game/store/Store_Manager.h"

engine::Ref<Store_Manager> Store_Manager::st_manager;

static engine::StaticReset reset_statics{[] { Store_Manager::st_manager = {}; }};
