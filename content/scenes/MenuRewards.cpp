#include "content/scenes/MenuRewards.h"

namespace content {

void place_menu_rewards(Menu_Manager&, engine::GameObject&, engine::GameObject&) {}

} // namespace content
