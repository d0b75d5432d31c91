/*
 * Builds the two race scenes from the embedded content data, and a third scene that is just a
 * loading panel. Both race builders copy their tracks first, then make the hub with its car
 * templates, then levels, poses, opponents, HUD and cut-scenes, leaving references in Game_Manager
 * for the race to use. The order matters: the cut-scenes need the chase camera stored by build_hub
 * and the gameplay object made by build_hud. Many hub lists run in parallel, indexed by level, map
 * or car, so their entries must be added in the same order. Missing data ends the process.
 */
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/GameplayPopups.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenery.h"
#include "content/scenes/Sounds.h"
#include "content/scenes/Track.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/TimelineText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/camera/Camera_Manager.h"
#include "game/cutscene/Cut_Scene_Controller.h"
#include "game/cutscene/countdown_controller.h"
#include "game/cutscene/lose_cut_Scene_controller.h"
#include "game/cutscene/win_CutScene.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "game/race/SkyboxManager.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/ui/Gameplay_UI.h"
#include "mediation/common/SceneNames.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/CarModel.h"
#include "platform/vehicle/MobileButtons.h"
#include "platform/vehicle/WaypointsContainer.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Raising this needs another holder in build_opponents and another place in the cut-scene grid:
// the opponent loop would run past its three holders, and the extra cut-scene car would stand at
// the origin, on top of the player's.
constexpr int ai_cars = 3;

// Does not return, so callers may use the checked value straight after the test. std::exit does
// not unwind the stack, so the callers' locals are not destroyed.
[[noreturn]] void refuse(const std::string& error) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    std::exit(2);
}

// The launch checks the data first; a scene built without that check stops here instead.
const ContentData& data_or_refuse() {
    const auto& data = ContentData::embedded();
    if (!data) {
        refuse(data.error()->what);
    }
    // A reference into the result kept for the whole run, not a copy, so builders can hold on to
    // it while they work.
    return *data;
}

// Looks up by the map's key, the file name without folder or extension; an absent "career_03" is
// reported as tracks/career_03.json.
const Track& track_or_refuse(const std::string& name) {
    const auto& tracks = data_or_refuse().tracks;
    const auto at = tracks.find(name);
    if (at == tracks.end()) {
        refuse("tracks/" + name + ".json: missing");
    }
    return at->second;
}

// An empty object that stands for a place and a direction. The heading is in degrees about the
// vertical axis, and the pose is set in world space, unlike the cars' local offsets.
GameObject& pose(std::string name, GameObject& parent, Vector3 at, float heading) {
    GameObject& o = make_object(std::move(name), &parent);
    o.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, heading, 0));
    return o;
}

// The walls on both sides of the centre line, offset along each point's normal.
void build_walls(GameObject& level, const Track& t) {
    std::vector<Vector2> left, right;
    const std::size_t n = t.centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous neighbour to its next one, and the
        // indices wrap because the centre line is a loop. Adding n before subtracting 1 keeps the
        // unsigned index from going below zero: with 8 points, point 0 uses points 1 and 7.
        const Vector2 along = (t.centre[(i + 1) % n] - t.centre[(i + n - 1) % n]).normalized();
        // A quarter turn to the right of the direction of travel: along (0, 1) gives (1, 0). With
        // a width of 10, the left wall is then 5 to the left of the centre point and the right
        // wall 5 to the right.
        const Vector2 normal{along.y, -along.x};
        left.push_back(t.centre[i] - normal * (t.width / 2));
        right.push_back(t.centre[i] + normal * (t.width / 2));
    }
    make_object("wall_left", &level).AddComponent<engine::ChainCollider>().set_points(left, true);
    make_object("wall_right", &level).AddComponent<engine::ChainCollider>().set_points(right, true);
}

// A box across the track at centre-line point `at`, turned to the track's heading so that its
// width spans the road and its depth lies along it. The tag tells the kinds of trigger apart.
GameObject& trigger_volume(GameObject& parent, std::string name, std::string tag, const Track& t, int at,
                           float depth) {
    GameObject& o = pose(std::move(name), parent, t.point(at), t.heading(at));
    o.set_tag(std::move(tag));
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    // Two wider than the road, so it reaches 1 past the wall on both sides and a car close to a
    // wall still crosses it: a road 10 wide gets a box 12 wide.
    box.set_size({t.width + 2, 2, depth});
    box.set_isTrigger(true);
    return o;
}

// Flags are free points on the map rather than centre-line indices, so they have no heading. The
// map's y becomes the world's z, and the flag sits at height 0.
void flag_volume(GameObject& parent, Vector2 at) {
    GameObject& flag = make_object("flag", &parent);
    flag.transform().set_position({at.x, 0, at.y});
    flag.set_tag("flag");
    engine::BoxCollider& box = flag.AddComponent<engine::BoxCollider>();
    box.set_size({6, 2, 6});
    box.set_isTrigger(true);
    dress_flag(flag);
}

// One waypoint per centre-line point, in the track's own order. build_track calls this for a level
// that carries its route, and build_New_Mode calls it directly for its maps.
platform::WaypointsContainer& route_of(GameObject& parent, const Track& t) {
    platform::WaypointsContainer& route =
        make_object("waypoints", &parent).AddComponent<platform::WaypointsContainer>();
    for (std::size_t i = 0; i < t.centre.size(); ++i) {
        route.waypoints.push_back({t.point(static_cast<int>(i)), 0});
    }
    return route;
}

// The level's ground: walls, numbered checkpoints, flags, the finish and snowball triggers, the AI route.
GameObject& build_track(const std::string& name, const Track& t, GameObject* parent, bool with_route) {
    // built hidden: the hub shows the one level it sets up, and the others never enter the physics world
    GameObject& level = make_object(name, parent, false);
    build_walls(level, t);
    dress_track(level, t);
    // Names count from 1 in lap order, so the last name equals the number of checkpoints that the
    // race builders store in the hub: four checkpoints are "1" to "4" with a total of 4.
    // Reordering them in the data renumbers them.
    for (std::size_t n = 0; n < t.checkpoints.size(); ++n) {
        trigger_volume(level, std::to_string(n + 1), "LapCollider", t, t.checkpoints[n], 3);
    }
    // the line the race shows near the lap's end, across the checkpoint that closes the lap
    if (!t.checkpoints.empty()) {
        const int closing = t.checkpoints.back();
        // pose() gives the line no collider; the last checkpoint's trigger stands at the same
        // point and heading.
        dress_finish(
            pose(std::string(Lap_System::finish_line_name), level, t.point(closing), t.heading(closing)),
            t.width);
    }
    for (Vector2 flag : t.flags) {
        flag_volume(level, flag);
    }
    if (t.finish) {
        // A track without a finish point gets no such trigger. Where there is one, it is a real
        // volume that cars pass through, dressed like the lap line.
        dress_finish(trigger_volume(level, "finish_trigger", "finishfolvl1and2", t, *t.finish, 3), t.width);
    }
    for (int at : t.snowball_triggers) {
        trigger_volume(level, "snowball_trigger", "snowballsInstan", t, at, 3);
    }
    // Career levels carry their route as a child. The classic maps pass false, because
    // build_New_Mode makes their routes under a separate object.
    if (with_route) {
        route_of(level, t);
    }
    return level;
}

// The index is both the car's place in the hub's list and its paint number. The cut-scene copies
// use the same index for both, so the car in a cut-scene matches the one that was driven.
GameObject& car_template(const platform::CarHandling& handling, int index) {
    GameObject& car = GameObject::CreateTemplate("car_" + std::to_string(index));
    car.set_tag("Player");
    CarController::Assemble(car, handling);
    paint_car(car, static_cast<std::size_t>(index));
    car.AddComponent<Lap_System>().isPlayer = true;
    Camera_Manager& cameras = car.AddComponent<Camera_Manager>();
    // Adds one empty slot, so the list has an index 0 although no camera is attached to the car
    // here.
    cameras.player_Cameras.emplace_back();
    return car;
}

GameObject& ai_car(GameObject& holder, const platform::CarHandling& handling, int index) {
    GameObject& car = make_object("ai_car_" + std::to_string(index), &holder);
    // A staggered grid relative to the holder, so that the cars do not overlap at the start: car 0
    // is at x -4, z 0, car 1 at x 0, z -6, and car 2 at x 4, z -12.
    car.transform().set_localPosition(
        {(static_cast<float>(index) - 1) * 4.0f, 0, -6.0f * static_cast<float>(index)});
    CarController& controller = CarController::Assemble(car, handling);
    // The controller and the Lap_System hold separate isPlayer flags, and both must be false for
    // an opponent.
    controller.isPlayer = false;
    paint_car(car, static_cast<std::size_t>(index) + 3); // never the paint of the player's first cars
    car.AddComponent<Lap_System>().isPlayer = false;
    // Gives 90, 100 and 110, so the car that starts furthest back has the highest top speed.
    car.AddComponent<AICarController>().maximumSpeed = 90 + 10 * static_cast<float>(index);
    return car;
}

// The length comes from the track's data, so a cut-scene is made longer or shorter there and not
// here.
engine::PlayableDirector& timeline(GameObject& o, float seconds) {
    engine::PlayableDirector& director = o.AddComponent<engine::PlayableDirector>();
    director.duration = seconds;
    return director;
}

// Where each cut-scene's camera stands by its cars: the intro from ahead on the right, the win from ahead
// on the left, the loss from behind.
constexpr Vector3 intro_eye{2.6f, 1.4f, 5.4f};
constexpr Vector3 win_eye{-3.0f, 1.6f, 5.0f};
constexpr Vector3 lose_eye{2.0f, 1.8f, -6.5f};

// Built hidden and with a CarModel but no CarController, Lap_System or "Player" tag, so this copy
// is for show and does not race. The model gets its handling before the paint is applied.
GameObject& show_car(std::string name, GameObject& root, const platform::CarHandling& handling,
                     std::size_t paint, Vector3 at) {
    GameObject& car = make_object(std::move(name), &root, false);
    car.transform().set_localPosition(at);
    car.AddComponent<CarModel>().handling = handling;
    paint_car(car, paint);
    return car;
}

// A cut-scene copy of each store car, painted and built as the car it stands for, and of each opponent, on
// a grid at the cut-scene's pose; its own camera looks at them while the scene plays, in place of the chase
// camera (`chase`), which is hidden meanwhile.
void cutscene_cars(CutsceneTimeline& scene, GameObject& root, const std::vector<platform::CarHandling>& cars,
                   GameObject& chase, Vector3 eye_at) {
    // All of these stand on the same spot and start hidden, so just one should be shown at a time.
    // Position i in Player_Cars is the store car i, with paint i.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        scene.Player_Cars.emplace_back(show_car("cut_car_" + std::to_string(i), root, cars[i], i, {}));
    }
    // Local to the cut-scene's root: two opponents stand 4.5 to either side and 3 behind the
    // player's car, the third 8 straight behind it.
    constexpr Vector3 grid[ai_cars] = {{-4.5f, 0, -3}, {4.5f, 0, -3}, {0, 0, -8}};
    for (int i = 0; i < ai_cars; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The cars repeat when there are fewer than three, so with two store cars the opponents
        // use 0, 1 and 0. build_opponents picks handling the same way and ai_car adds the same 3
        // to the paint, which keeps these copies matched to the racing cars. An empty list would
        // divide by zero.
        scene.Enemy_Cars.emplace_back(
            show_car("cut_enemy_" + std::to_string(i), root, cars[slot % cars.size()], slot + 3, grid[slot]));
    }
    GameObject& eye = make_object("cutscene_camera", &root);
    eye.transform().set_localPosition(eye_at);
    // Aims at a point low and slightly behind the player's car. From the intro's eye the direction
    // is (-2.6, -0.8, -6.9): back towards the grid and a little down. Position and rotation are
    // both local, so the view holds when the root is moved.
    eye.transform().set_localRotation(engine::Quaternion::LookRotation(Vector3{0, 0.6f, -1.5f} - eye_at));
    eye.AddComponent<engine::Camera>();
    // The scene turns the objects in this list back on when it ends; without this entry the chase
    // camera would not be among them.
    scene.objectsToEnable_at_End.emplace_back(chase);
}

// Plain pointers that own nothing: the later build steps hang the classic objective on the canvas
// and reach the level texts and the countdown's HUD through the gameplay object.
struct Hud {
    GameObject* canvas;
    GameObject* gameplay;
};

// The end of a race: a card with its title and rows of results, its buttons along the foot.
GameObject& make_end_dialog(std::string name, GameObject& canvas, std::string title, engine::Color colour) {
    // Starts hidden. The title takes the band from 0.84 up, and the first result row ends at 0.76,
    // so the two do not touch.
    GameObject& dialog =
        make_card(make_object(std::move(name), &canvas, false), {0.2f, 0.08f}, {0.8f, 0.92f});
    make_label("title", dialog, std::move(title), {0, 0.84f}, {1, 0.97f}, 32).color = colour;
    return dialog;
}

// Rows of results from the top: a caption on the left, its value on the right.
Vector2 row_low(int row) {
    // Positions are fractions of the card, measured from its bottom left. Rows are 0.12 high and
    // 0.12 apart, so they touch without overlapping: row 0 runs from 0.64 to 0.76 and row 3 from
    // 0.28 to 0.40. A change to the height or the spacing must be made in row_caption_high too.
    return {0.08f, 0.64f - 0.12f * static_cast<float>(row)};
}
Vector2 row_caption_high(int row) {
    return {0.55f, 0.76f - 0.12f * static_cast<float>(row)};
}
Vector2 row_high(int row) {
    // Same top as the caption but out to the right edge, so row_low to row_high spans the whole
    // row.
    return {0.92f, row_caption_high(row).y};
}

// Returns the value's label, left empty for the race to fill; the caption is fixed here. The
// caption's name is built before `name` is moved into the second label, so the two calls cannot
// change places.
engine::Text& result_row(GameObject& dialog, int row, std::string caption, std::string name) {
    const Vector2 low = row_low(row);
    const Vector2 high = row_caption_high(row);
    make_label(name + "_caption", dialog, std::move(caption), low, high, 20, engine::TextAnchor::MiddleLeft);
    return make_label(std::move(name), dialog, "", {high.x, low.y}, row_high(row), 22,
                      engine::TextAnchor::MiddleRight);
}

// Fills the hub's UI references as it goes, so the hub must exist first. Its result is what
// fill_level_texts and build_cutscenes work on.
Hud build_hud(Game_Manager& hub, std::size_t cars) {
    using engine::TextAnchor;
    GameObject& canvas = make_object("Canvas");
    // Active from the start, so that the race's lookups by name find its signs when the cars start; its
    // canvas group keeps it unseen until the countdown ends.
    GameObject& gameplay = make_object("gamePlayDialogue", &canvas);
    engine::CanvasGroup& unseen = gameplay.AddComponent<engine::CanvasGroup>();
    unseen.set_alpha(0);
    // Zero alpha alone would just hide the HUD; this also keeps its buttons from being used before
    // it is shown.
    unseen.interactable = false;
    hub.gamePlayDialogue = gameplay;
    hub.skid_text =
        make_label("skid_text", gameplay, "", {0.3f, 0.72f}, {0.7f, 0.84f}, 28, TextAnchor::MiddleCenter);
    hub.Totalskid_text = make_label("Totalskid_text", gameplay, "0", {0.02f, 0.88f}, {0.3f, 0.98f}, 22,
                                    TextAnchor::MiddleLeft);
    hub.comboText =
        make_label("comboText", gameplay, "", {0.3f, 0.62f}, {0.7f, 0.72f}, 20, TextAnchor::MiddleCenter);
    hub.driftBg = make_object("driftBg", &gameplay, false);
    // The name comes from Lap_System's own constant, so that its lookup and this label cannot
    // drift apart. The hub keeps the object, not the text component.
    engine::Text& flags = make_label(std::string(Lap_System::flag_counter_name), gameplay, "0",
                                     {0.02f, 0.80f}, {0.3f, 0.88f}, 18, TextAnchor::MiddleLeft);
    hub.flag_text = flags.gameObject();
    hub.flag_collection_anim = make_object("flag_collection_anim", &gameplay, false);
    GameObject& wrongway =
        place(make_object(std::string(Lap_System::wrong_way_name), &gameplay), {0.35f, 0.45f}, {0.65f, 0.6f});
    engine::Image& sign = wrongway.AddComponent<engine::Image>();
    sign.color = {0.85f, 0.1f, 0.1f, 0.9f};
    sign.caption = "WRONG WAY";
    // The sign is hidden by switching off its image and animator rather than the object, because a
    // lookup by name needs the object active.
    sign.set_enabled(false);
    wrongway.AddComponent<engine::Animator>().set_enabled(false);
    // The click handler is given as a method name in a string, so renaming it in Game_Manager
    // means changing it here as well; the same goes for the other buttons.
    place(make_button("pause", gameplay, hub, "onPauseClick").gameObject(), {0.9f, 0.88f}, {0.98f, 0.98f});
    engine::RawImage& minimap = place(make_object("mapimage", &gameplay), {0.79f, 0.52f}, {0.98f, 0.86f})
                                    .AddComponent<engine::RawImage>();
    hub.mapimage = minimap;
    hub.map = minimap.gameObject();
    // Must be the same string as the target texture set in minimap_camera, which the map image
    // shows.
    hub.renederer_texture = "minimap";

    // These labels start empty. The component has to sit on the gameplay object, because
    // fill_level_texts looks for it there to add the per-level strings.
    Gameplay_UI& texts = gameplay.AddComponent<Gameplay_UI>();
    texts.Drift =
        make_label("Drift", gameplay, "", {0.51f, 0.88f}, {0.68f, 0.98f}, 18, TextAnchor::MiddleLeft);
    texts.Level_no =
        make_label("Level_no", gameplay, "", {0.32f, 0.88f}, {0.49f, 0.98f}, 18, TextAnchor::MiddleRight);
    texts.Flag =
        make_label("Flag", gameplay, "", {0.68f, 0.88f}, {0.88f, 0.98f}, 16, TextAnchor::MiddleRight);

    // the driving controls: steering bottom left, pedals bottom right, where the thumbs rest
    GameObject& pad = make_object("MobileButtons", &gameplay);
    MobileButtons& controls = pad.AddComponent<MobileButtons>();
    // Makes one faint, see-through pad at the given screen fractions and returns a reference for
    // its slot in MobileButtons. The rectangles leave gaps of 0.02 between neighbours, so one
    // touch point cannot fall on two pads.
    auto button = [&](const char* name, Vector2 low, Vector2 high) {
        GameObject& o = place(make_object(name, &pad), low, high);
        o.AddComponent<engine::Image>().color = {1, 1, 1, 0.35f};
        return engine::Ref<platform::CarControlButton>(o.AddComponent<platform::CarControlButton>());
    };
    controls.leftButton = button("left", {0.02f, 0.04f}, {0.12f, 0.24f});
    controls.rightButton = button("right", {0.14f, 0.04f}, {0.24f, 0.24f});
    controls.handbrakeButton = button("handbrake", {0.66f, 0.04f}, {0.76f, 0.2f});
    controls.brakeButton = button("brake", {0.78f, 0.04f}, {0.87f, 0.2f});
    controls.gasButton = button("gas", {0.89f, 0.04f}, {0.98f, 0.3f});

    // Placed under the canvas and not under the gameplay object, so the HUD's canvas group has no
    // effect on it.
    GameObject& pause = make_card(make_object("pauseDialogue", &canvas, false), {0.3f, 0.15f}, {0.7f, 0.85f});
    make_label("title", pause, "PAUSED", {0, 0.8f}, {1, 0.95f}, 30);
    place(make_button("resume", pause, hub, "onResumeClick").gameObject(), {0.15f, 0.55f}, {0.85f, 0.72f});
    // Made before restart but shown below it: the rectangles decide the layout, with resume from
    // 0.55, restart from 0.31 and home from 0.08.
    place(make_button("home", pause, hub, "onMenuClick").gameObject(), {0.15f, 0.08f}, {0.85f, 0.25f});
    place(make_button("restart", pause, hub, "onRestartClick").gameObject(), {0.15f, 0.31f}, {0.85f, 0.48f});
    hub.pauseDialogue = pause;
    GameObject& complete = make_end_dialog("completeDialogue", canvas, "LEVEL COMPLETE", {1.0f, 0.82f, 0.3f});
    hub.flagCollected_text_Completed = result_row(complete, 0, "FLAGS", "flags");
    hub.Current_Skid_Points = result_row(complete, 1, "COINS WON", "coins");
    hub.Total_Skid_Points = result_row(complete, 2, "BALANCE", "balance");
    hub.completeDialogue = complete;
    GameObject& failed = make_end_dialog("failedDialogue", canvas, "LEVEL FAILED", {1.0f, 0.45f, 0.4f});
    // each goal the race judged is a row that says whether it was reached
    for (auto [mark, name, row, text] :
         {std::tuple{&hub.drift_points_tick, "drift_points_tick", 0, "\u2714  DRIFT TARGET REACHED"},
          {&hub.drift_points_cross, "drift_points_cross", 0, "\u2718  DRIFT TARGET MISSED"},
          {&hub.position_tick, "position_tick", 1, "\u2714  POSITION HELD"},
          {&hub.position_cross, "position_cross", 1, "\u2718  BEATEN BY THE OPPONENTS"},
          {&hub.flag_tick, "flag_tick", 2, "\u2714  FLAGS COLLECTED"},
          {&hub.flag_cross, "flag_cross", 2, "\u2718  FLAGS MISSED"}}) {
        engine::Text& sign = make_label(name, failed, text, row_low(row), row_high(row), 22);
        // The colour follows from the end of the name, so a new success mark must be named
        // "..._tick" to come out green; other names come out red.
        const bool tick = std::string_view(name).ends_with("tick");
        sign.color = tick ? engine::Color{0.45f, 0.9f, 0.45f} : engine::Color{1.0f, 0.5f, 0.45f};
        // A goal's tick and cross share one row, so both start hidden and just one of them should
        // be switched on.
        sign.gameObject().SetActive(false);
        *mark = sign.gameObject();
    }
    // The fourth row, below the three goals, running the full width without a caption.
    hub.flagCollected_text = make_label("flags", failed, "", row_low(3), row_high(3), 22);
    hub.failedDialogue = failed;
    build_gameplay_popups(hub, canvas, cars);
    hub.trigger_object = make_object("trigger_object", &canvas, false);
    hub.loading_panel = make_loading_panel(canvas, std::string(scenes::Classic_Mode));
    GameObject& notice = make_object("notice", &canvas);
    Rewdialogmanager& dialog = notice.AddComponent<Rewdialogmanager>();
    // The manager sits on an active object and only this child is hidden, so the component stays
    // active while no message is shown.
    dialog.rewardCanvas = make_object("rewardCanvas", &notice, false);
    dialog.dialogText = make_text("text", *dialog.rewardCanvas, "");
    return {&canvas, &gameplay};
}

// The cut-scenes and the countdown, with their timeline lengths from the first track.
void build_cutscenes(Game_Manager& hub, const Track& t, GameObject& gameplay,
                     const std::vector<platform::CarHandling>& cars) {
    // Set by build_hub, so the hub must come from there. All the cut-scenes share this one chase
    // camera.
    GameObject& chase = *hub._MainCamera.get();
    // Hidden while it is put together, like the countdown, the win scenes and the loss, so that
    // nothing starts playing before its director and cars are in place.
    GameObject& intro = make_object("Start_cutscene", nullptr, false);
    timeline(intro, t.cutscenes.intro);
    Cut_Scene_Controller& intro_scene = intro.AddComponent<Cut_Scene_Controller>();
    intro_scene.director = intro.GetComponent<engine::PlayableDirector>();
    cutscene_cars(intro_scene, intro, cars, chase, intro_eye);
    hub.Start_cutscene = intro;

    GameObject& count = make_object("level_count_down", nullptr, false);
    countdown_controller& countdown = count.AddComponent<countdown_controller>();
    countdown.director = timeline(count, t.cutscenes.countdown);
    // The object whose canvas group starts at zero alpha, handed over so that the countdown can
    // reveal it.
    countdown.game_play_ui = gameplay;
    // its digits stand over the race while the HUD is still unseen
    engine::TimelineText& digits = count.AddComponent<engine::TimelineText>();
    // Made from the same length as the countdown's director, so the digits and the timeline end
    // together.
    digits.keys = engine::TimelineText::count_down(t.cutscenes.countdown);
    // Starts on the first digit, so the label is right from the first frame. With no keys it
    // starts blank, since front() must not be called on an empty list.
    digits.text =
        make_label("count_digit", place(count, {0, 0}, {1, 1}),
                   digits.keys.empty() ? "" : digits.keys.front().text, {0.35f, 0.3f}, {0.65f, 0.7f}, 160);
    digits.text->color = {1, 0.85f, 0.2f, 1};
    hub.level_count_down = count;

    // The parent stays active, so switching on one of its hidden children is enough to show that
    // scene.
    GameObject& wins = make_object("Winning_Cutscenes");
    // Both win scenes are built alike and differ just in name; the hub lists them in this order.
    for (int i = 0; i < 2; ++i) {
        GameObject& win = make_object("Winning_Cutscene_" + std::to_string(i), &wins, false);
        win_CutScene& scene = win.AddComponent<win_CutScene>();
        scene.director = timeline(win, t.cutscenes.win);
        cutscene_cars(scene, win, cars, chase, win_eye);
        hub.Winning_Cutscene.emplace_back(win);
    }
    GameObject& lose = make_object("losing_Cutscene", nullptr, false);
    lose_cut_Scene_controller& lose_scene = lose.AddComponent<lose_cut_Scene_controller>();
    lose_scene.director = timeline(lose, t.cutscenes.lose);
    cutscene_cars(lose_scene, lose, cars, chase, lose_eye);
    hub.losing_Cutscene = lose;
}

void build_opponents(Game_Manager& hub, const std::vector<platform::CarHandling>& cars) {
    Game_Manager::ObjectRef* holders[] = {&hub.oppo_vehicles1, &hub.oppo_vehicles2, &hub.oppo_vehicles3};
    for (int i = 0; i < ai_cars; ++i) {
        // The holder's name counts from 1, to match the hub's fields, while the car inside it
        // counts from 0. The car's grid offset is local, so moving a holder moves its car and
        // keeps the stagger.
        GameObject& holder = make_object("oppo_vehicles" + std::to_string(i + 1));
        *holders[i] = holder;
        // Listed in the same order as the holders. The car data repeats when there are fewer than
        // three cars, so the list must not be empty.
        hub.all_AI_Vehicle.emplace_back(ai_car(holder, cars[static_cast<std::size_t>(i) % cars.size()], i));
    }
}

// A minimap pose straight down on the middle of the tracks' bounds, sized to show all of them.
void add_map_pose(Game_Manager& hub, GameObject& poses, const std::vector<const Track*>& tracks) {
    // Starts from a real point rather than zero, which would stretch the bounds to the origin. The
    // list needs at least one track, and the first track at least one point.
    Vector2 low = tracks.front()->centre[0], high = low;
    for (const Track* t : tracks) {
        for (Vector2 p : t->centre) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    GameObject& at = make_object("map_pos", &poses);
    at.transform().SetPositionAndRotation({(low.x + high.x) / 2, 200, (low.y + high.y) / 2},
                                          engine::Quaternion::Euler(90, 0, 0));
    // The pose and the size below are added together, so one index serves both lists.
    hub.map_pos.emplace_back(at);
    // Half the longer side, cut to a whole number, plus a margin of 10 that also covers what the
    // cut loses: tracks spanning 120 by 80 give 60 + 10 = 70.
    hub.camera_size.push_back(static_cast<int>(std::max(high.x - low.x, high.y - low.y) / 2) + 10);
}

// Sets neither pose nor size: those are kept per map in the hub's map_pos and camera_size lists.
void minimap_camera(Game_Manager& hub) {
    GameObject& camera = make_object("map_Camera");
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.orthographic = true;
    view.targetTexture = "minimap"; // what the HUD's map image shows
    hub.map_Camera = camera;
}

// Each classic map has a minimap pose of its own.
void build_classic_minimap(Game_Manager& hub, const std::vector<Track>& tracks, GameObject& poses) {
    minimap_camera(hub);
    // One pose per track in track order, so the map's index is also the index of its pose.
    for (const Track& t : tracks) {
        add_map_pose(hub, poses, {&t});
    }
}

// Every career level reads the same minimap pose, so that pose frames every career track.
void build_career_minimap(Game_Manager& hub, const std::vector<Track>& tracks, GameObject& poses) {
    minimap_camera(hub);
    // Pointers into the caller's vector, used during this call and not kept.
    std::vector<const Track*> all;
    all.reserve(tracks.size());
    for (const Track& t : tracks) {
        all.push_back(&t);
    }
    // Adds the same pose until the index career_map_pose exists, so the earlier entries are
    // fillers. If that index were 3, four equal poses would be added to an empty list.
    while (hub.map_pos.size() <= Game_Manager::career_map_pose) {
        add_map_pose(hub, poses, all);
    }
}

// The HUD's level texts: the level's number and its drift target, by level of the scene's mode.
void fill_level_texts(const Hud& hud, const std::vector<Track>& tracks, bool career) {
    // The component is added in build_hud, so the HUD must be built before this runs.
    Gameplay_UI* texts = hud.gameplay->GetComponent<Gameplay_UI>();
    // The lists are indexed from 0 but the text counts from 1: a first track with a target of 500
    // gives "LEVEL 1" and "DRIFT 500". Career and classic targets go to separate lists, the level
    // numbers to the same one.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        texts->level_no.push_back("LEVEL " + std::to_string(i + 1));
        (career ? texts->drift : texts->Classic_drift)
            .push_back("DRIFT " + std::to_string(tracks[i].drift_target));
    }
}

// The part both race scenes share. The music track is 0 for the career scene and 1 for the classic
// maps. Whatever else the builders add hangs on the hub returned here.
Game_Manager& build_hub(const std::vector<platform::CarHandling>& cars, int music_track) {
    GameObject& main_camera = make_object("Main Camera");
    main_camera.AddComponent<engine::Camera>();
    main_camera.AddComponent<CarCamera>(); // the chase camera: it finds the player's car
    GameObject& light = make_object("Directional Light");
    light.AddComponent<engine::Light>();
    GameObject& music = make_object("BG_Audio");

    // the levels take these skies in turn; the first level gets the clear day
    SkyboxManager& skies = make_object("SkyboxManager").AddComponent<SkyboxManager>();
    for (const auto& [name, color] : {std::pair{"sky_morning", engine::Color{0.66f, 0.78f, 0.92f, 1}},
                                      std::pair{"sky_day", engine::Color{0.55f, 0.70f, 0.90f, 1}},
                                      std::pair{"sky_evening", engine::Color{0.80f, 0.66f, 0.58f, 1}}}) {
        auto sky = std::make_shared<engine::Material>();
        sky->name = name;
        sky->color = color;
        skies.skyboxMaterials.push_back(std::move(sky));
    }

    Game_Manager& hub = make_object("Game_Manager").AddComponent<Game_Manager>();
    hub._MainCamera = main_camera;
    hub.dir_light = light;
    hub.BG_Audio = music;
    // Keeps the order of the data, so a car's index means the same car here, in its paint and in
    // the cut-scenes' Player_Cars.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        hub.all_vehicles.emplace_back(car_template(cars[i], static_cast<int>(i)));
    }
    build_race_sounds(hub, music, music_track);
    return hub;
}

} // namespace

// Despite its name, this scene holds the career levels; the classic maps are built by
// build_New_Mode.
void build_Classic_Mode() {
    const auto& cars = data_or_refuse().cars;
    std::vector<Track> tracks;
    tracks.reserve(Game_Manager::career_levels);
    // Loads all tracks before the first object is made, so a missing one stops the launch of the
    // scene early. The vector does not change after this loop, which keeps the references taken
    // into it valid.
    for (int i = 0; i < Game_Manager::career_levels; ++i) {
        tracks.push_back(track_or_refuse(track_name(true, i)));
    }
    Game_Manager& hub = build_hub(cars, 0);
    GameObject& poses = make_object("poses");
    GameObject& levels = make_object("All_Level");
    for (int i = 0; i < Game_Manager::career_levels; ++i) {
        const Track& t = tracks[static_cast<std::size_t>(i)];
        // From here to the end of the loop, one entry per level goes into each list, so index i
        // means level i in all of them.
        hub.All_Level.emplace_back(build_track(track_name(true, i), t, &levels, true));
        hub.instantiate_point.emplace_back(
            pose("instantiate_point", poses, t.point(t.player_start), t.heading(t.player_start)));
        hub.instantiateOpp_point.emplace_back(
            pose("instantiateOpp_point", poses, t.point(t.opponents_start), t.heading(t.opponents_start)));
        hub.total_pos.push_back(static_cast<int>(t.checkpoints.size()));
        hub.target_skid_point.push_back(t.drift_target);
        // One hidden panel per level with its own text and start button. The panels are not under
        // a canvas object made here.
        GameObject& panel = make_object("objective_" + std::to_string(i), nullptr, false);
        hub.Game_Objective_Text.emplace_back(make_text("objective", panel, t.objective));
        make_button("start", panel, hub, "game_start_scene");
        hub.game_Objective_obj.emplace_back(panel);
    }
    build_career_minimap(hub, tracks, poses);
    hub.forest_env = make_object("forest_env");
    hub.snow_env = make_object("snow_env");
    // Reads back the two references stored just above, so it has to follow both assignments.
    dress_environments(*hub.forest_env.get(), *hub.snow_env.get());
    hub.All_Snow_Balls = make_object("All_Snow_Balls", nullptr, false);
    GameObject& ball = GameObject::CreateTemplate("snowball");
    ball.AddComponent<engine::Rigidbody>().set_mass(80);
    ball.AddComponent<engine::BoxCollider>().set_size({1.5f, 1.5f, 1.5f});
    dress_snowball(ball);
    hub.snowBallsLevel10 = ball;
    // The tenth level, at index 9, to match the "Level10" in the names below; it needs
    // career_levels to be at least 10.
    const Track& snowy = tracks[9];
    Game_Manager::ObjectRef* spawns[] = {&hub.position1Level10, &hub.position2Level10, &hub.position3Level10,
                                         &hub.position4Level10, &hub.position5Level10, &hub.position6Level10,
                                         &hub.position7Level10, &hub.position8Level10};
    // Stops at the shorter of the two lists: with five spawn points, positions 6 to 8 stay unset,
    // and a ninth spawn point would be ignored.
    for (std::size_t i = 0; i < std::size(spawns) && i < snowy.snowball_spawns.size(); ++i) {
        GameObject& at =
            make_object("position" + std::to_string(i + 1) + "Level10", hub.All_Snow_Balls.get());
        at.transform().set_position({snowy.snowball_spawns[i].x, 0, snowy.snowball_spawns[i].y});
        *spawns[i] = at;
    }
    build_opponents(hub, cars);
    // Must come before the next two calls, which write to the HUD's gameplay object.
    const Hud hud = build_hud(hub, cars.size());
    fill_level_texts(hud, tracks, true);
    build_cutscenes(hub, tracks[0], *hud.gameplay, cars);
    // every career track starts from the same place, so one pose on the first track's start serves them all
    const Track& first = tracks[0];
    hub.Start_Pos =
        pose("Start_Pos", poses, first.point(first.player_start), first.heading(first.player_start));
    hub.Win_Pos = pose("Win_Pos", poses, first.point(first.player_start), first.heading(first.player_start));
    hub.lose_Pos =
        pose("lose_Pos", poses, first.point(first.player_start), first.heading(first.player_start));
}

// Builds the classic maps; the false given to track_name selects their files instead of the career
// ones.
void build_New_Mode() {
    const auto& cars = data_or_refuse().cars;
    std::vector<Track> tracks;
    tracks.reserve(Game_Manager::classic_maps);
    for (int i = 0; i < Game_Manager::classic_maps; ++i) {
        tracks.push_back(track_or_refuse(track_name(false, i)));
    }
    Game_Manager& hub = build_hub(cars, 1);
    GameObject& poses = make_object("poses");
    // Kept hidden until the last line of this function, so that the manager does not start with
    // half-filled lists.
    Classic_mode_Manager& maps =
        make_object("Classic_mode_Manager", nullptr, false).AddComponent<Classic_mode_Manager>();
    // One hidden parent for all the maps' routes, which keeps them apart from the map objects that
    // are switched on and off.
    GameObject& routes = make_object("routes", nullptr, false);
    for (int i = 0; i < Game_Manager::classic_maps; ++i) {
        const Track& t = tracks[static_cast<std::size_t>(i)];
        maps.modes.emplace_back(build_track("map_" + std::to_string(i), t, nullptr, false));
        GameObject& start = pose("player_point", poses, t.point(t.player_start), t.heading(t.player_start));
        // The manager and the hub refer to the same start object, so moving it changes the start
        // for both.
        maps.player_point.emplace_back(start);
        hub.instantiate_point.emplace_back(start); // the respawn's start points, by map
        hub.AI_point.emplace_back(
            pose("AI_point", poses, t.point(t.opponents_start), t.heading(t.opponents_start)));
        maps.Way_Point_Container.emplace_back(route_of(routes, t).gameObject());
        maps.way_Point.emplace_back(pose("way_Point", poses, {}, 0));
        maps.classic_Objective.push_back(t.objective);
        hub.Classic_lap_total_Pos.push_back(static_cast<int>(t.checkpoints.size()));
        hub.classic_skid_point.push_back(t.drift_target);
        // The three cut-scene poses share the player's start pose but are separate objects, so one
        // can be moved without the others.
        const Vector3 grid = t.point(t.player_start);
        const float heading = t.heading(t.player_start);
        hub.Starting_Cut_Pos.emplace_back(pose("Starting_Cut_Pos", poses, grid, heading));
        hub.Wining_Cut_Pos.emplace_back(pose("Wining_Cut_Pos", poses, grid, heading));
        hub.Losing_Cut_Pos.emplace_back(pose("Losing_Cut_Pos", poses, grid, heading));
    }
    build_classic_minimap(hub, tracks, poses);
    build_opponents(hub, cars);
    const Hud hud = build_hud(hub, cars.size());
    fill_level_texts(hud, tracks, false);
    build_cutscenes(hub, tracks[0], *hud.gameplay, cars);
    GameObject& objective = make_object("classic_Obj", hud.canvas, false);
    maps.classic_Obj = objective;
    maps.Obj_txt = make_text("Obj_txt", objective, "");
    make_button("start", objective, hub, "game_start_scene");
    // Takes the gameplay object, not the canvas above it, despite the field's name.
    maps.gameplay_canvas = *hud.gameplay;
    // Last, because the lists, the objective panel and the gameplay object must all be set before
    // the manager becomes active.
    maps.gameObject().SetActive(true);
}

// Has no hub, cars or track, so it does not need the content data to build.
void build_Level1() {
    engine::GameObject& canvas = make_object("Canvas");
    make_loading_panel(canvas, "Level1");
}

} // namespace content
