/*
 * Builds the Loading scene: the ad, save, render, consent and sound objects first, then a canvas
 * whose LoadMenu component works as the gate. The privacy notice's buttons call that component by
 * operation name, and it is handed pointers to the notice and to the loading panel once they
 * exist.
 */
#include "content/scenes/AdObjects.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Sounds.h"
#include "game/boot/LoadMenu.h"
#include "game/boot/RenderPipelineSettings.h"
#include "game/save/Data_Utility.h"
#include "mediation/common/SceneNames.h"
#include "mediation/consent/UserConsent_Info.h"

namespace content {

namespace {
constexpr const char* kPrivacyPolicyUrl = "https://velmora.example/privacy";
constexpr const char* kNotice =
    "We use your data to show you ads and to improve the game. Read our privacy policy to learn more.";
} // namespace

void build_Loading() {
    build_ad_objects();
    make_object("Data_Utility").AddComponent<Data_Utility>();
    make_object("RenderPipelineSettings").AddComponent<RenderPipelineSettings>();
    make_object("UserConsent_Info").AddComponent<UserConsent_Info>();
    build_sound_kit();

    engine::GameObject& canvas = make_object("Canvas");
    LoadMenu& gate = canvas.AddComponent<LoadMenu>();
    gate.privacy_policy_url = kPrivacyPolicyUrl;

    // Starts hidden, so it is up to the gate to show it. The gate component is created before the
    // notice because the three buttons need it as their target.
    engine::GameObject& notice = make_object("privacy_panel", &canvas, false);
    make_text("notice", notice, kNotice);
    make_button("Accept", notice, gate, "Accept_policy");
    make_button("Close", notice, gate, "cross");
    make_button("ReadMore", notice, gate, "ReadMore");
    gate.privacy_panel = &notice;
    gate.loading_panel = &make_loading_panel(canvas, std::string(scenes::Loading));
}

} // namespace content
