/*
 * Holds the shared driver input; clearing assigns a default Statics, zeroing all four values.
 */
#include "platform/vehicle/DriverInput.h"

namespace platform {

engine::ProcessStatics<DriverInput::Statics> DriverInput::statics;

void DriverInput::clear() {
    static_cast<Statics&>(statics) = Statics{};
}

} // namespace platform
