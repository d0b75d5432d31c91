#pragma once

#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Preference key prefix: car-try videos watched for a car, followed by its number.
inline constexpr std::string_view kVideoForCarKey = "videoforCar";

// The car store of the menu: browse, buy, try by video, drift upgrades, 200 coins by video, start.
class Store_Manager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Store_Manager> instance;
        engine::Ref<Store_Manager> st_manager;
    };
    static engine::ProcessStatics<Statics> statics;

    static constexpr int car_count = 10;
    static constexpr float try_start_delay = 2.9f;
    static constexpr float interstitial_delay = 5.0f;

    // Where a car's two drift upgrades sit in the save's flag array, by car.
    struct DriftFlags {
        int first;
        int second;
    };
    static std::optional<DriftFlags> drift_flags(int car);

    std::vector<engine::Ref<engine::GameObject>> PlayerObj;
    std::vector<int> Vehicle_Prices;   // one per car
    std::vector<int> drift_Prices;     // car c's upgrades at 2c and 2c + 1
    std::vector<float> speed_bars;     // one per car
    std::vector<float> brake_bars;     // one per car
    std::array<float, 3> drift_bars{}; // no upgrade, first, second
    int video_coins = 200;             // paid by the coins video
    engine::Ref<engine::GameObject> main_camera;
    engine::Ref<engine::GameObject> Start_Btn;
    engine::Ref<engine::GameObject> Buy_Btn;
    engine::Ref<engine::GameObject> lock_image;
    engine::Ref<engine::Text> Vehicle_Price_Text;
    engine::Ref<engine::Text> watch_videos_For_this_car;
    engine::Ref<engine::GameObject> Next_Btn;
    engine::Ref<engine::GameObject> Previous_Btn;
    engine::Ref<engine::Slider> Speed_Slider;
    engine::Ref<engine::Slider> Brake_Slider;
    engine::Ref<engine::Slider> Drift_Slider;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::GameObject> drift_UpgradeObj;
    engine::Ref<engine::Text> DriftCash_text1;
    engine::Ref<engine::Text> DriftCash_text2;
    engine::Ref<engine::Text> purchased_text;
    engine::Ref<engine::GameObject> Not_Enough_Cash;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> menuCamera;
    engine::Ref<engine::GameObject> store_Engine_on_button;
    // The wheel each showroom car turns in the garage, by car: car1Wheel for car 0 up to car10Wheel.
    std::vector<engine::Ref<engine::Transform>> carWheels;
    engine::Ref<engine::GameObject> Not_Enough_CashOnDialogue;
    engine::Ref<engine::Text> loading_text_Video;
    std::vector<engine::Ref<engine::GameObject>> carsforsound;

    void Start() override;
    void Update() override;

    void Getplayer();
    void Next_Vehicle();
    void Previous_Vehicle();
    void Purchase_Vehicle();
    void hide_not_enough();
    void watch_video_for_unlock_car();
    void after_watch_video_to_unlock_car();
    void Upgrade_Drift();
    void Close_Drift();
    void PurchaseDrift(int n);
    void rewardedcoins();
    void after_watchvidedoo();
    void Start_();
    void Show_InterstitialAD();
    void back_To_Menu();
    void leftButton();
    void RightButton();
    void Show_DriftVal(float value);
    void breakDownFunction() { speedUp = true; }
    void breakUpFunction() { speedUp = false; }
    // The garage wheel spin, driven by the store's spin button: on, then off again.
    void Spin_Wheels() { speedDown = !speedDown; }
    float WheelRate() const { return speedWheelRotation; }
    void Rewarded_Dialogue();
    void Rewarded_DialogueWithNotCash();
    void Close_Rewarded_Dialogue();
    void Watch_Rewarded_Video() {}
    void Grant_Rewarded();
    void show_Cash();

    static const engine::Operations<Store_Manager> operations;

private:
    void switch_object(const engine::Ref<engine::GameObject>& object, bool active);
    void set_text(const engine::Ref<engine::Text>& text, const std::string& value);
    void show_model(int car, bool on);
    void owned_view();
    void show_Specs();
    void Purchased_Text(const std::string& text);
    void spin_wheel();
    void buy_drift(int car, int k);
    void save_then_reload();
    void show_sound_car();
    int price_of(int car) const;
    int drift_price(int index) const;

    int count = 0;
    bool speedDown = false;
    bool speedUp = false;
    float speedWheelRotation = 0.0f;
    std::optional<float> blanking_; // the message's blanking counter while one runs
};
