/*
 * Defines the per-process statics through which Start publishes the component.
 */
#include "game/audio/EnableDisableSoundsMainMenu.h"

engine::ProcessStatics<EnableDisableSoundsMainMenu::Statics> EnableDisableSoundsMainMenu::statics;
