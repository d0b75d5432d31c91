/*
 * Counts calls from a stored start value and switches the overlay on when the count before the
 * call is 0 or 1.
 */
#include "mediation/pacing/backadscript.h"

#include "mediation/pacing/bexorads.h"

#include <limits>

engine::ProcessStatics<backadscript::Statics> backadscript::statics;

const engine::Operations<backadscript> backadscript::operations{
    {"CallbackadScript", &backadscript::CallbackadScript},
};

void backadscript::Awake() {
    on_back_Ad_counter = engine::Prefs::GetInt(kOnBackAdCounterKey);
    statics.instance = this;
}

void backadscript::CallbackadScript() {
    const int c = on_back_Ad_counter;
    if (c < std::numeric_limits<int>::max()) { // the start value is stored data
        on_back_Ad_counter = c + 1;
    }
    // From 0 the counter goes 1, 0, 1, with the overlay each time; from 2 it climbs to the int
    // maximum without showing it.
    if (c == 1) {
        on_back_Ad_counter = 0;
    }
    if ((c == 0 || c == 1) && loading_for_ads) {
        loading_for_ads->SetActive(true);
    }
}
