#include "content/scenes/MenuAds.h"

namespace content {

void place_menu_ads(Menu_Manager&, engine::GameObject&, engine::GameObject&) {}

} // namespace content
