/*
 * Slides a texture by setting its offset from the total game time, so frame drops cause no drift:
 * speed 0.5 gives -2 at 4 seconds.
 */
#include "game/ui/Animationtexture.h"

void Animationtexture::Start() {
    material_owner = GetComponent<engine::Renderer>();
    if (!material_owner) {
        engine::Debug::LogError("Animationtexture: no renderer on \"" + name() + "\"");
        return;
    }
    // Called only for its effect: the material copy is made here, before the first Update needs
    // it.
    material_owner->material();
}

void Animationtexture::Update() {
    if (material_owner) {
        material_owner->material().mainTextureOffset = {-speed * engine::Time::time(), 0.0f};
    }
}
