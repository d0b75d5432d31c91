/*
 * Defines the shared steering switches, both off until something sets them.
 */
#include "platform/vehicle/CarSettings.h"

namespace platform {

engine::ProcessStatics<CarSettings::Statics> CarSettings::statics;

} // namespace platform
