#pragma once

#include "engine/core/Engine.h"
#include "platform/vehicle/CarController.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class RawImage;
class Text;
} // namespace engine

// Progress keys the race raises.
inline constexpr std::string_view kScoresKey = "scores";

// The gameplay hub of a race scene. Its statics outlive the scene: other screens and the loading bars read
// them. The facets live in Game_Manager_<facet>.cpp.
class Game_Manager : public engine::Component {
public:
    enum class GameStatus {
        Game_Play = 0,
        Game_Pause = 1,
        Game_Failed = 2,
        Game_Complete = 3,
        Game_Revive = 4,
        Halt = 5
    };
    enum class LevelType { SimpleDrift = 0, Opponent_AndDrift = 1, flagCollection = 2 };

    static constexpr int career_levels = 15;
    static constexpr int classic_maps = 6;
    // The career minimap pose: the same for every career level.
    static constexpr int career_map_pose = 6;

    struct Statics {
        engine::Ref<Game_Manager> instance;
        bool nextbool = false;
        bool homebool = false;
        bool winlose_ads = false;
        bool isPause = false;
        bool isLoadingADShow = false;
        std::string next_level;
        int score = 0;
        int skid_points = 0;
        bool double_reward = false;
        bool Skip_this_level = false;
    };
    static engine::ProcessStatics<Statics> statics;

    using ObjectRef = engine::Ref<engine::GameObject>;
    using Objects = std::vector<ObjectRef>;
    using TextRef = engine::Ref<engine::Text>;

    // Level identity and targets.
    int current_level = 0;
    int level_index = 0;
    LevelType current_Level_Type = LevelType::SimpleDrift;
    GameStatus current_Status = GameStatus::Game_Play;
    int require_flag = 0;
    int target_Skid_Points = 0;
    int total_Positions = 0;
    int total_Laps = 2;
    int winNumber = 0;
    int flagCollected = 0;
    std::vector<int> target_skid_point;
    std::vector<int> classic_skid_point;
    std::vector<int> total_pos;
    std::vector<int> Classic_lap_total_Pos;

    // Cars.
    Objects all_vehicles;
    Objects instantiate_point;
    ObjectRef current_car;
    Objects all_AI_Vehicle;
    ObjectRef oppo_vehicles1;
    ObjectRef oppo_vehicles2;
    ObjectRef oppo_vehicles3;
    Objects instantiateOpp_point;
    Objects AI_point;

    // Scene, cut-scenes and HUD.
    Objects All_Level;
    ObjectRef forest_env;
    ObjectRef snow_env;
    ObjectRef dir_light;
    ObjectRef BG_Audio;
    ObjectRef All_Snow_Balls;
    ObjectRef Start_cutscene;
    Objects Winning_Cutscene;
    ObjectRef losing_Cutscene;
    ObjectRef level_count_down;
    ObjectRef Start_Pos;
    ObjectRef Win_Pos;
    ObjectRef lose_Pos;
    Objects Starting_Cut_Pos;
    Objects Wining_Cut_Pos;
    Objects Losing_Cut_Pos;
    Objects game_Objective_obj;
    std::vector<TextRef> Game_Objective_Text;
    ObjectRef flag_text;
    ObjectRef flag_collection_anim;
    ObjectRef gamePlayDialogue;
    ObjectRef pauseDialogue;
    ObjectRef completeDialogue;
    ObjectRef failedDialogue;
    ObjectRef loading_panel;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    ObjectRef _MainCamera; // the level's main camera object
    ObjectRef trigger_object;

    // Minimap.
    ObjectRef map_Camera;
    Objects map_pos;
    std::vector<int> camera_size;
    std::string renederer_texture;
    engine::Ref<engine::RawImage> mapimage;
    ObjectRef map;

    // Drift scoring.
    int temp_skid = 0;
    bool isSkid = false;
    int combo_Multiply_Value = 1;
    float delay_counter = 0;
    int Totalskid_points = 0;
    TextRef skid_text;
    TextRef Totalskid_text;
    TextRef comboText;
    ObjectRef driftBg;

    // Respawn and revive.
    int reset_chance = 1; // 1 offers the free respawn, 0 the video button, anything else ends the race
    bool isRespawn = true;
    ObjectRef respawnDialogue;
    ObjectRef respawn_Button;
    ObjectRef watchVideo_Button;
    TextRef watch_video_text;
    TextRef loading_text;

    // Verdict marks on the end dialogs, flag feedback and the end dialogs' texts.
    ObjectRef drift_points_tick;
    ObjectRef drift_points_cross;
    ObjectRef position_tick;
    ObjectRef position_cross;
    ObjectRef flag_tick;
    ObjectRef flag_cross;
    engine::Ref<engine::AudioSource> flag_sound;
    TextRef flagCollected_text;
    TextRef flagCollected_text_Completed;
    TextRef Current_Skid_Points;
    TextRef Total_Skid_Points;

    // Snowballs.
    ObjectRef snowBallsLevel10;
    ObjectRef position1Level10;
    ObjectRef position2Level10;
    ObjectRef position3Level10;
    ObjectRef position4Level10;
    ObjectRef position5Level10;
    ObjectRef position6Level10;
    ObjectRef position7Level10;
    ObjectRef position8Level10;

    // The level-end popups (showWinTimerPanel, ShowCompletePopup, showWinSlidePanel); absent until they
    // exist.
    engine::Ref<engine::Component> gamead_manager;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Set-up and race start.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the enable step calls it, not the engine
    void Awake_();
    void opponent_point_Carrer();
    void opponent_point_Classic();
    void setTargetSkidPoints();
    void set_control();
    void enable_car();
    void objpanell();
    void find_player_car();
    engine::Routine count_down();
    void game_start_scene();
    void Tap_ToContinue();
    void Start_engine();
    static void object_status(const ObjectRef& obj, bool status);
    void selectnewcar(engine::GameObject& ob);
    void level_Objectives();

    // Drift scoring.
    void skid_counter();
    void skid_zero();
    void skid_zero_Red();
    engine::Routine skid_CountDelay();
    engine::Routine redDelay();
    void total_skid_points();

    // State machine, pause and level end.
    void Level_Fail_Delay();
    void LevelComplete_Delay();
    void level_completed();
    void level_reward();
    void NextLevel_();
    void HomeClick_();
    void onMenuClick();
    void onNextClick();
    void onRestartClick();
    void onPauseClick();
    void onResumeClick();
    void skip_level_video();
    void afterskip_level();
    void double_reward_video();
    void after_double_reward();
    void shownextpanel();
    void replayandHome_ads();
    void callbackflorins();
    void Show_InterstitailAD();
    void Next_mainmenu_Replayads();
    void enable_trigger(bool status);
    void repair();
    void start_loading();
    void start_loading_next_level();
    void RaceComplete();
    void fbShare();
    void popUpAd_pause();
    void popUpAd_failed();
    void popUpAd_complete();
    void onRestartLevel();
    engine::Routine time_Scale1();
    engine::Routine time_Scale0();
    engine::Routine countScore();

    // Verdicts and snowballs.
    void after_trigerchecklvl1_2();
    void Check_Target_Skid_Points();
    void Check_Target_Skid_Points_Lap();
    void Check_Flag_Level(bool isComplete);
    engine::Routine startSnowBallRoll();
    engine::Routine startSnowBallRoll2();

    // Respawn, in-place reset and revive.
    void respawn_vehicle();
    void Respawn_dialogue(bool status);
    void reset_all();
    engine::Routine delay_rig();
    engine::Routine delay_rigOpp1();
    engine::Routine delay_rigOpp2();
    engine::Routine delay_rigOpp3();
    engine::Routine isRespawnDelay();
    void watch_videoTo_Revice();
    engine::Routine loadingVideo_text();
    static void set_loading_text(const TextRef& tex, std::string st);
    void Revive_chance();
    void grant_revive_reward();
    // The fail popup's revive: the race goes on from where the car stands.
    void revive_from_failed();
    // Adds the double-coins payment (twice the race's drift total), saves it and shows it; what it paid.
    int pay_double_reward();

    // Cameras.
    void switch_Camera();
    void switch_Camera_BeforeComplete();

    // Dialogs over the race: the adaptive banner at the top centre, the rectangle at the bottom right.
    static void race_dialog_layout();

    CarController* player_car() const { return car_controller_S.get(); }

    static const engine::Operations<Game_Manager> operations;

private:
    bool career() const;
    bool classic() const;
    bool drift_target_reached() const { return Totalskid_points >= target_Skid_Points; }
    void apply_career_table();
    void apply_classic_table();
    void show_environment();
    void place_cutscenes();
    void send_start_event();
    void apply_drift_upgrade();
    void show_ai_cars(std::initializer_list<int> cars);
    void write_flag_counts(bool failed_dialog, bool complete_dialog);
    void raise_progress_key();
    void ball_at(const ObjectRef& point);
    void set_skid_text(int value);
    static void race_driving_layout();
    static void log_event(const std::string& name);
    void call_popups(std::string_view operation);
    void show_end_marks(bool drift_ok, bool position_ok);
    engine::GameObject* opponent_car(int holder) const;
    void freeze_opponent(int holder);
    engine::Routine release_opponent(int holder);

    engine::Ref<CarController> car_controller_S;
    // The opponents the holders let go of at the start; the reset freezes them through their holder.
    std::array<ObjectRef, 3> released_opponents_;
    bool reward_paid_ = false;
    bool win_taken_up_ = false; // a won race stays won
};
