#pragma once

namespace platform::network1 {

// The user's consent state as the first network's consent service reports it.
enum class ConsentState { Undetermined, NotRequired, Required, Obtained };

} // namespace platform::network1
