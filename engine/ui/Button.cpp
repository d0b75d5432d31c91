/*
 * Runs a button's event on a tap, provided the button is usable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!CanBeUsed()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

} // namespace engine
