/*
 * Runs the car shop: browsing, buying cars and drift upgrades, earning coins or a trial by video,
 * and leaving for the race or the menu. The selection, coins and ownership flags are
 * Data_Utility's statics, which the buttons change directly before refreshing the view and calling
 * save_then_reload. owned_view and show_Specs redraw from those statics, so they must run after a
 * change. Rewarded videos return through callbacks that check that the store still exists.
 */
#include "game/store/Store_Manager.h"

#include "game/audio/SoundsAll.h"
#include "game/menu/MenuCalls.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/rewards/CoinGrant.h"
#include "game/save/Data_Utility.h"
#include "game/store/SmoothCamera2D.h"
#include "mediation/entry/NewAdsSettings_RC.h"

engine::ProcessStatics<Store_Manager::Statics> Store_Manager::statics;

// Invoke names Getplayer, Start_ and Show_InterstitialAD by string in this class, so a renamed
// method needs its entry here and those calls changed together.
const engine::Operations<Store_Manager> Store_Manager::operations{
    {"Getplayer", &Store_Manager::Getplayer},
    {"Next_Vehicle", &Store_Manager::Next_Vehicle},
    {"Previous_Vehicle", &Store_Manager::Previous_Vehicle},
    {"Purchase_Vehicle", &Store_Manager::Purchase_Vehicle},
    {"hide_not_enough", &Store_Manager::hide_not_enough},
    {"watch_video_for_unlock_car", &Store_Manager::watch_video_for_unlock_car},
    {"after_watch_video_to_unlock_car", &Store_Manager::after_watch_video_to_unlock_car},
    {"Upgrade_Drift", &Store_Manager::Upgrade_Drift},
    {"Close_Drift", &Store_Manager::Close_Drift},
    {"PurchaseDrift", &Store_Manager::PurchaseDrift},
    {"rewardedcoins", &Store_Manager::rewardedcoins},
    {"after_watchvidedoo", &Store_Manager::after_watchvidedoo},
    {"Start_", &Store_Manager::Start_},
    {"Show_InterstitialAD", &Store_Manager::Show_InterstitialAD},
    {"back_To_Menu", &Store_Manager::back_To_Menu},
    {"leftButton", &Store_Manager::leftButton},
    {"RightButton", &Store_Manager::RightButton},
    {"Show_DriftVal", &Store_Manager::Show_DriftVal},
    {"breakDownFunction", &Store_Manager::breakDownFunction},
    {"breakUpFunction", &Store_Manager::breakUpFunction},
    {"Spin_Wheels", &Store_Manager::Spin_Wheels},
    {"Rewarded_Dialogue", &Store_Manager::Rewarded_Dialogue},
    {"Rewarded_DialogueWithNotCash", &Store_Manager::Rewarded_DialogueWithNotCash},
    {"Close_Rewarded_Dialogue", &Store_Manager::Close_Rewarded_Dialogue},
    {"Watch_Rewarded_Video", &Store_Manager::Watch_Rewarded_Video},
    {"Grant_Rewarded", &Store_Manager::Grant_Rewarded},
    {"show_Cash", &Store_Manager::show_Cash},
};

using engine::Prefs;

namespace {
// Update adds this once per frame, not per second, so a message stays for about 50 frames and its
// time depends on the frame rate.
constexpr float kBlankStep = 0.2f;
constexpr float kBlankEnd = 10.0f;
constexpr int kDialogCoins = 1000;

// One preference per car, counting the videos watched for it.
std::string video_key(int car) {
    return std::string(kVideoForCarKey) + std::to_string(car);
}

bool owned(int car) {
    return car >= 0 && car < static_cast<int>(Data_Utility::statics._Player.size()) &&
           Data_Utility::statics._Player[car] == 1;
}

// An index outside the saved array reads as not bought.
int flag(int index) {
    return index >= 0 && index < static_cast<int>(Data_Utility::statics._PlayerDrift.size())
               ? Data_Utility::statics._PlayerDrift[index]
               : 0;
}
} // namespace

// Maps a car to the entries of its two upgrades in the saved drift array. Cars 0 to 4 are three
// entries apart (car 0 has 1 and 2, car 4 has 13 and 14), later ones two apart (car 5 has 16 and
// 17, car 6 has 18 and 19), so no two cars share an entry. Existing saves hold purchases at these
// positions, so another formula would hand them to other cars.
std::optional<Store_Manager::DriftFlags> Store_Manager::drift_flags(int car) {
    if (car < 0 || car >= car_count) {
        return std::nullopt;
    }
    if (car < 5) {
        return DriftFlags{3 * car + 1, 3 * car + 2};
    }
    return DriftFlags{2 * car + 6, 2 * car + 7};
}

void Store_Manager::Start() {
    statics.instance = this;
    statics.st_manager = this;
    if (SoundsAll::statics.instance) {
        SoundsAll::statics.instance->tap_to_play_button();
    }
    speedDown = false;
    speedUp = false;
    speedWheelRotation = 0.0f;
    Invoke("Getplayer", 0.0f);
}

void Store_Manager::Update() {
    // Wheel spin and message timer are independent: the spin must come before the early return,
    // which is taken whenever no message is up.
    if (speedDown) {
        spin_wheel();
    }
    if (!blanking_) {
        return;
    }
    if (*blanking_ < kBlankEnd) {
        *blanking_ += kBlankStep;
        return;
    }
    blanking_.reset();
    if (purchased_text) {
        purchased_text->text.clear();
    }
}

// The rate climbs by 15 a frame up to 180 degrees a second; the shown car's wheel turns at it.
void Store_Manager::spin_wheel() {
    // From 0 the rate reaches 180 in twelve frames. 165 still passes the test and becomes 180,
    // which does not, so it stays there.
    if (speedWheelRotation >= 0.0f && speedWheelRotation <= 175.0f) {
        speedWheelRotation += 15.0f;
    }
    const int car = Data_Utility::statics.Current_Player;
    if (car >= 0 && car < static_cast<int>(carWheels.size()) && carWheels[static_cast<std::size_t>(car)]) {
        // The frame time turns degrees per second into this frame's angle; at 180 and 0.02 seconds
        // that is 3.6 degrees.
        carWheels[static_cast<std::size_t>(car)]->Rotate(
            engine::Vector3{speedWheelRotation * engine::Time::deltaTime(), 0, 0});
    }
    // the rate is a whole number of degrees: 15 at a time from 0
    engine::Debug::Log("out of the condition show the speed " +
                       std::to_string(static_cast<int>(speedWheelRotation)));
}

void Store_Manager::Getplayer() {
    show_Cash();
    // Hiding every model first means that just the selected one is visible, whichever was active
    // in the scene.
    for (const engine::Ref<engine::GameObject>& model : PlayerObj) {
        menu::set_active(model, false);
    }
    const int car = Data_Utility::statics.Current_Player;
    show_model(car, true);
    if (main_camera && car >= 0 && car < static_cast<int>(PlayerObj.size()) && PlayerObj[car]) {
        if (auto* follow = main_camera->GetComponent<SmoothCamera2D>()) {
            // The camera keeps this target until Getplayer runs again; the browse buttons do not
            // change it.
            follow->target = &PlayerObj[car]->transform();
        }
    }
    switch_object(Previous_Btn, true);
    switch_object(Next_Btn, true);
    const int last = static_cast<int>(Vehicle_Prices.size()) - 1;
    // Both arrows were switched on above, and an end of the list turns one off again. With ten
    // prices, car 0 loses Previous and car 9 loses Next.
    if (car == 0 || car == last) {
        switch_object(Previous_Btn, car != 0);
        switch_object(Next_Btn, car == 0);
    }
    show_Specs();
    owned_view();
}

void Store_Manager::Next_Vehicle() {
    const int last = static_cast<int>(Vehicle_Prices.size()) - 1;
    // A reference to the saved selection, so the increment below changes the car that the view,
    // the save and the next race use.
    int& car = Data_Utility::statics.Current_Player;
    if (car < last) {
        show_model(car, false);
        // The old model must be hidden before the step and the new one shown after it, since both
        // calls take the index from car.
        ++car;
        show_model(car, true);
        switch_object(Previous_Btn, true);
        switch_object(Next_Btn, car != last);
        owned_view();
    }
    show_Specs();
    if (particle) {
        particle->Play();
    }
    // Runs at the last car too, where nothing moved. The selection is saved at each press, owned
    // or not.
    save_then_reload();
}

void Store_Manager::Previous_Vehicle() {
    // Works as in Next_Vehicle, on the same reference into the statics, and stops at car 0.
    int& car = Data_Utility::statics.Current_Player;
    if (car > 0) {
        show_model(car, false);
        --car;
        show_model(car, true);
        switch_object(Previous_Btn, car != 0);
        switch_object(Next_Btn, true);
        owned_view();
    }
    show_Specs();
    save_then_reload();
    if (particle) {
        particle->Play();
    }
}

void Store_Manager::Purchase_Vehicle() {
    const int car = Data_Utility::statics.Current_Player;
    const int price = price_of(car);
    // price_of gives -1 for a car outside the price list, negative ones included, so past this
    // test the car is a valid index into _Player as well.
    if (price < 0 || car >= static_cast<int>(Data_Utility::statics._Player.size())) {
        engine::Debug::LogError("Store_Manager: no price or save entry for car " + std::to_string(car));
        return;
    }
    // Coins equal to the price are enough: 5000 coins buy a car of 5000 and leave 0.
    if (Data_Utility::statics.Total_Cash < price) {
        switch_object(Not_Enough_Cash, true);
        menu::menu_dialog_layout();
        menu::log_event("drift_car_selection_warning_active");
        return;
    }
    // Payment and ownership are both changed before the single save, so the file does not get one
    // without the other.
    Data_Utility::Add_Cash(-price, CoinSource::Purchase);
    show_Cash();
    Data_Utility::statics._Player[car] = 1;
    save_then_reload();
    // Redrawn after the reload, so the buttons show the state that the store now holds.
    owned_view();
}

void Store_Manager::hide_not_enough() {
    switch_object(Not_Enough_Cash, false);
    menu::menu_plain_layout();
    menu::log_event("drift_car_selection_warning_close");
}

void Store_Manager::watch_video_for_unlock_car() {
    // The video can outlast this screen, so the callback holds a Ref and tests it before the call.
    menu::show_rewarded([self = engine::Ref<Store_Manager>(this)] {
        if (self) {
            self->after_watch_video_to_unlock_car();
        }
    });
}

// Lets the player race the selected car without owning it: _Player is left alone, and the car is
// used because it is already Current_Player.
void Store_Manager::after_watch_video_to_unlock_car() {
    // Start_ reads this flag to leave out the interstitial after a rewarded video.
    SoundsAll::statics.for_car_unlock = true;
    const int car = Data_Utility::statics.Current_Player;
    // Counted before owned_view, which shows this number for a car that is not owned.
    Prefs::SetInt(video_key(car), Prefs::GetInt(video_key(car)) + 1);
    owned_view();
    show_Specs();
    save_then_reload();
    menu::show_notice("TRY THIS CAR");
    Invoke("Start_", try_start_delay);
}

void Store_Manager::Upgrade_Drift() {
    switch_object(drift_UpgradeObj, true);
    // Without flags for the car, the panel still opens but its price texts keep their old content.
    const auto flags = drift_flags(Data_Utility::statics.Current_Player);
    if (!flags) {
        return;
    }
    const int car = Data_Utility::statics.Current_Player;
    auto price_text = [](int price, int bought) {
        // A price of 0 reads as "Owned" even when its flag is not set.
        return bought == 1 || price == 0 ? std::string("Owned") : std::to_string(price);
    };
    if (DriftCash_text1) {
        // Prices lie two per car without gaps, unlike the flags: car 3 has prices 6 and 7 but
        // flags 10 and 11.
        set_text(DriftCash_text1, price_text(drift_price(2 * car), flag(flags->first)));
    }
    if (DriftCash_text2) {
        set_text(DriftCash_text2, price_text(drift_price(2 * car + 1), flag(flags->second)));
    }
}

void Store_Manager::Close_Drift() {
    switch_object(drift_UpgradeObj, false);
}

// 1 and 2 choose the upgrade. 0 logs an error and drops the selected level to none in memory,
// without a save; other values do nothing.
void Store_Manager::PurchaseDrift(int n) {
    if (n == 0) {
        engine::Debug::LogError("Alert! Purchse Value Should Be 1 or 2");
        Data_Utility::statics.PlayerCurrentDrift = 0;
        return;
    }
    if (n == 1 || n == 2) {
        buy_drift(Data_Utility::statics.Current_Player, n);
    }
}

void Store_Manager::buy_drift(int car, int k) {
    const auto flags = drift_flags(car);
    const int price = drift_price(2 * car + (k - 1));
    // The -1 stands for a car without flags and is stopped by the test below before it can be used
    // as an index.
    const int index = flags ? (k == 1 ? flags->first : flags->second) : -1;
    if (!flags || price < 0 || index >= static_cast<int>(Data_Utility::statics._PlayerDrift.size())) {
        engine::Debug::LogError("Store_Manager: no drift upgrade " + std::to_string(k) + " for car " +
                                std::to_string(car));
        return;
    }
    // An upgrade bought earlier is selected again at no cost.
    if (Data_Utility::statics._PlayerDrift[index] == 1) {
        Data_Utility::statics.PlayerCurrentDrift = k;
        Purchased_Text("Already Purchased");
    } else if (Data_Utility::statics.Total_Cash < price) {
        Purchased_Text("Not Enough Cash!");
    } else {
        // As with a car, coins, flag and selected level all change before the one save below.
        Data_Utility::Add_Cash(-price, CoinSource::Purchase);
        Data_Utility::statics._PlayerDrift[index] = 1;
        Data_Utility::statics.PlayerCurrentDrift = k;
        Purchased_Text("Purchased Successfully");
        const engine::Ref<engine::Text>& bought = k == 1 ? DriftCash_text1 : DriftCash_text2;
        if (bought) {
            bought->text.clear();
        }
    }
    // Shared by all three outcomes, including the refusal for too few coins. If the save fails,
    // its notice replaces the message set above.
    show_Specs();
    save_then_reload();
    show_Cash();
}

void Store_Manager::rewardedcoins() {
    menu::show_rewarded([self = engine::Ref<Store_Manager>(this)] {
        if (self) {
            self->after_watchvidedoo();
        }
    });
}

void Store_Manager::after_watchvidedoo() {
    // The balance is changed before show_Cash, so the display already has the new coins when the
    // notice appears.
    Data_Utility::Add_Cash(video_coins, CoinSource::Video);
    show_Cash();
    save_then_reload();
    menu::show_notice("YOU HAVE GOT " + std::to_string(video_coins) + " COINS");
}

void Store_Manager::Start_() {
    Menu_Manager* menu = Menu_Manager::statics.instance.get();
    if (menu && menu->Allmenuobjects) {
        Destroy(*menu->Allmenuobjects);
        menu->Allmenuobjects->SetActive(true);
    }
    if (menu) {
        menu::set_active(menu->loading_panel, true);
    }
    // Skipped after a car video, so the player does not get a second ad right behind the rewarded
    // one.
    if (!SoundsAll::statics.for_car_unlock) {
        Invoke("Show_InterstitialAD", interstitial_delay);
    }
    menu::menu_dialog_layout();
    gameObject().SetActive(false);
    menu::log_event("drift_car_select_btn");
}

void Store_Manager::Show_InterstitialAD() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
    }
}

void Store_Manager::back_To_Menu() {
    Menu_Manager* menu = Menu_Manager::statics.instance.get();
    if (menu) {
        menu::set_active(menu->Allmenuobjects, false);
        // Mode 1 returns to the classic mode panel and mode 2 to the level list; with another
        // value the store closes without opening either.
        const int mode = Prefs::GetInt(kModeIndexKey);
        if (mode == 1) {
            menu::set_active(menu->Classic_mode_Selection, true);
        } else if (mode == 2) {
            menu::set_active(menu->level_selection, true);
            menu::back_to_levels();
        }
    }
    // The store and its camera are switched off even when there is no menu instance.
    gameObject().SetActive(false);
    if (mainCamera) {
        mainCamera->set_enabled(false);
    }
    if (menuCamera) {
        menuCamera->set_enabled(true);
    }
    menu::log_event("drift_car_selection_back");
}

void Store_Manager::leftButton() {
    // The count is not limited here. Outside the list it matches no entry, so show_sound_car hides
    // every car.
    --count;
    show_sound_car();
}

void Store_Manager::RightButton() {
    ++count;
    show_sound_car();
}

void Store_Manager::Show_DriftVal(float value) {
    if (Drift_Slider) {
        Drift_Slider->set_value(value);
    }
}

void Store_Manager::Rewarded_Dialogue() {
    menu::set_active(Not_Enough_CashOnDialogue, false);
}

void Store_Manager::Rewarded_DialogueWithNotCash() {
    if (Not_Enough_CashOnDialogue) {
        Not_Enough_CashOnDialogue->SetActive(true);
        // The video text is cleared just while it is visible in the scene; a hidden one keeps its
        // content.
        if (loading_text_Video && loading_text_Video->gameObject().activeInHierarchy()) {
            loading_text_Video->text.clear();
        }
    }
}

void Store_Manager::Close_Rewarded_Dialogue() {
    menu::set_active(Not_Enough_CashOnDialogue, false);
    if (loading_text_Video && loading_text_Video->gameObject().activeInHierarchy()) {
        loading_text_Video->text.clear();
    }
}

void Store_Manager::Grant_Rewarded() {
    // A fixed 1000 coins, separate from the video_coins paid by after_watchvidedoo.
    Data_Utility::Add_Cash(kDialogCoins, CoinSource::Video);
    save_then_reload();
    show_Cash();
    if (loading_text_Video && loading_text_Video->gameObject().activeInHierarchy()) {
        loading_text_Video->text.clear();
    }
}

void Store_Manager::show_Cash() {
    if (SoundsAll::statics.instance) {
        SoundsAll::statics.instance->update_earnings();
    }
}

// Unlike the menu::set_active calls used for optional objects, this logs an error for a reference
// that is not set and carries on.
void Store_Manager::switch_object(const engine::Ref<engine::GameObject>& object, bool active) {
    if (!object) {
        engine::Debug::LogError(" Refrence Missing! ");
        return;
    }
    object->SetActive(active);
}

void Store_Manager::set_text(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (!text) {
        engine::Debug::LogError(" Refrence Missing!");
        return;
    }
    text->text = value;
}

// A selected car outside the models shows none.
void Store_Manager::show_model(int car, bool on) {
    if (car >= 0 && car < static_cast<int>(PlayerObj.size())) {
        menu::set_active(PlayerObj[car], on);
    }
}

// Start shows for an owned car, Buy and the lock for any other, so Start and Buy are never
// switched on together. A selection outside the saved array counts as not owned.
void Store_Manager::owned_view() {
    const int car = Data_Utility::statics.Current_Player;
    const bool is_owned = owned(car);
    switch_object(Start_Btn, is_owned);
    switch_object(Buy_Btn, !is_owned);
    switch_object(lock_image, !is_owned);
    // An owned car leaves the old count in the text.
    if (!is_owned && watch_videos_For_this_car) {
        watch_videos_For_this_car->text = std::to_string(Prefs::GetInt(video_key(car)));
    }
    if (Vehicle_Price_Text) {
        const int price = price_of(car);
        // Blank for an owned car, and also for one without a price, so the -1 from price_of is not
        // shown.
        Vehicle_Price_Text->text = is_owned || price < 0 ? std::string() : std::to_string(price);
    }
}

void Store_Manager::show_Specs() {
    const int car = Data_Utility::statics.Current_Player;
    const auto flags = drift_flags(car);
    // Having flags already proves that the car is 0 or more, so just the upper ends of the two bar
    // tables are left to check.
    if (!flags || car >= static_cast<int>(speed_bars.size()) || car >= static_cast<int>(brake_bars.size())) {
        return;
    }
    // The highest bought upgrade decides the bar: the second gives level 2 even without the first.
    // This shows what is bought, not the level selected in PlayerCurrentDrift.
    const std::size_t level = flag(flags->second) == 1 ? 2 : flag(flags->first) == 1 ? 1 : 0;
    if (Drift_Slider) {
        Drift_Slider->set_value(drift_bars[level]);
    }
    if (Speed_Slider) {
        Speed_Slider->set_value(speed_bars[car]);
    }
    if (Brake_Slider) {
        Brake_Slider->set_value(brake_bars[car]);
    }
}

// A message shown while an earlier one is up goes when the earlier one's time ends.
void Store_Manager::Purchased_Text(const std::string& text) {
    if (!purchased_text) {
        return;
    }
    purchased_text->text = text;
    if (!blanking_) {
        blanking_ = 0.0f;
    }
}

// When the save fails, the store keeps what it shows and says so; the next save retries.
void Store_Manager::save_then_reload() {
    if (!Data_Utility::statics.instance) {
        engine::Debug::LogError("Store_Manager: no save store; nothing was saved");
        return;
    }
    // The result is kept until after the reload. When the save failed, Load_Data sees
    // unsaved_changes_ and leaves the statics alone, so a purchase stays in memory.
    const bool saved = Data_Utility::statics.instance->Save_Data();
    Data_Utility::statics.instance->Load_Data();
    if (!saved) {
        Purchased_Text(std::string(kNotSavedYet));
    }
}

void Store_Manager::show_sound_car() {
    for (int i = 0; i < static_cast<int>(carsforsound.size()); ++i) {
        menu::set_active(carsforsound[i], i == count);
    }
    engine::Debug::Log(std::to_string(count));
}

// -1 marks a missing price, because 0 is a valid one; callers test for a value below 0 before
// using it.
int Store_Manager::price_of(int car) const {
    return car >= 0 && car < static_cast<int>(Vehicle_Prices.size()) ? Vehicle_Prices[car] : -1;
}

// Indexed by 2 * car for the first upgrade and 2 * car + 1 for the second, with -1 for an index
// outside the list.
int Store_Manager::drift_price(int index) const {
    return index >= 0 && index < static_cast<int>(drift_Prices.size()) ? drift_Prices[index] : -1;
}
