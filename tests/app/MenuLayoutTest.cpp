// The main menu as a phone shows it: where each widget lands on the screen of the real scene.
#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/Menu_Manager.h"
#include "game/save/Data_Utility.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::UIFinder;
using engine::UiLayout;

constexpr int W = 1920;
constexpr int H = 1080;

class MenuLayout : public ::testing::Test {
protected:
    MenuLayout() {
        process.options().scenes = content::build_list();
        // The process member was built with default options, so the scene list is set first and
        // the relaunch follows.
        process.relaunch();
        process->step();
        // The privacy panel may be absent; it is accepted only when found, and then the menu can
        // load.
        if (engine::Button* accept = UIFinder::FindButton("privacy_panel/Accept")) {
            accept->Click();
        }
        process->run_until([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 3000);
        process->step();
        // The daily reward panel is hidden before the layout is computed, so its widgets are not
        // among the items the tests look at.
        if (engine::GameObject* daily = UIFinder::FindObject("Canvas/dailyRewardPanel")) {
            daily->SetActive(false);
        }
        process->step();
        // A snapshot: changes to the scene after this do not reach the stored rectangles.
        items = UiLayout::compute(W, H);
    }

    UiLayout::Rect rect(const char* path) const {
        const engine::GameObject* object = UIFinder::FindObject(path);
        for (const UiLayout::Item& item : items) {
            // Matched by object identity, not by name. A path without an item fails the test but
            // returns an empty rectangle, so the remaining checks still run.
            if (item.object == object) {
                return item.rect;
            }
        }
        ADD_FAILURE() << path << " is not on the screen";
        return {};
    }

    engine::TestProcess process;
    std::vector<UiLayout::Item> items;
};

TEST_F(MenuLayout, PlayIsLargeUnderTheShowroomCarAndTheOtherActionsKeepToTheEdges) {
    const UiLayout::Rect play = rect("Canvas/Allmenuobjects/menu/Play");
    // Within 19.2 pixels of the middle, 960.
    EXPECT_NEAR(play.x + play.width / 2, W / 2.0f, W * 0.01f);
    EXPECT_GT(play.y, H * 0.6f) << "at the foot, below the car";

    const Menu_Manager& menu = *Menu_Manager::statics.instance;
    const engine::GameObject& car =
        *menu.PlayerObj.at(static_cast<std::size_t>(Data_Utility::statics.Current_Player));
    const engine::Camera& camera = *menu.menuCamera;
    const engine::Vector3 seen = camera.WorldToViewportPoint(car.transform().position());
    const float car_x = seen.x * W;
    // Viewport height grows upwards and screen rows grow downwards, hence the flip: a point at
    // (0.5, 0.6) lands on (960, 432).
    const float car_y = (1 - seen.y) * H;

    for (const char* name : {"Settings", "ShareApp", "SharePicture", "RateUs", "Policy", "DailyRewardButton",
                             "FreeCoins", "Achievements", "More", "Tollbay", "ReadMore", "Exit", "SoundOn"}) {
        SCOPED_TRACE(name);
        const UiLayout::Rect r = rect(("Canvas/Allmenuobjects/menu/" + std::string(name)).c_str());
        EXPECT_LT(r.width * r.height, play.width * play.height) << "smaller than Play";
        const float middle = r.x + r.width / 2;
        // The middle must lie left of 288 or right of 1632.
        EXPECT_TRUE(middle < W * 0.15f || middle > W * 0.85f) << "at an edge, not at " << middle;
    }
    // Covers every button in the layout, including ones not named above.
    for (const UiLayout::Item& item : items) {
        if (item.object->GetComponent<engine::Button>() != nullptr) {
            EXPECT_FALSE(item.rect.contains(car_x, car_y)) << item.object->name() << " covers the car";
        }
    }
    for (const char* top : {"Canvas/Allmenuobjects/Coins/count", "Canvas/Allmenuobjects/Coins/Plus"}) {
        // The lower edge must stay above row 162.
        EXPECT_LT(rect(top).y + rect(top).height, H * 0.15f) << top;
    }
}

} // namespace
