#pragma once

#include "engine/core/Engine.h"

// The loading screen's hook for its ads: enabling and disabling it do nothing.
class loadingads : public engine::Component {};
