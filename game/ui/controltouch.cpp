/*
 * Sends each scheme's method through one shared step, which lights that scheme's mark, turns the
 * other two off and stores its number.
 */
#include "game/ui/controltouch.h"

engine::ProcessStatics<controltouch::Statics> controltouch::statics;

const engine::Operations<controltouch> controltouch::operations{
    {"steering", &controltouch::steering},
    {"tillt", &controltouch::tillt},
    {"touchs", &controltouch::touchs},
};

void controltouch::Awake() {
    statics.instance = this;
}

void controltouch::steering() {
    choose(steer, 2);
}
void controltouch::tillt() {
    choose(tilt, 1);
}
void controltouch::touchs() {
    choose(touch, 0);
}

void controltouch::choose(const engine::Ref<engine::GameObject>& mark, int scheme) {
    // The marks are compared by address, so `mark` must be one of these three fields itself; a
    // copy of one would switch them all off.
    for (const engine::Ref<engine::GameObject>* each : {&steer, &tilt, &touch}) {
        if (*each) {
            (*each)->SetActive(each == &mark);
        }
    }
    engine::Prefs::SetInt(kControlKey, scheme);
}
