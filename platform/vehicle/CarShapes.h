#pragma once

#include "engine/draw/SceneShapes.h"
#include "platform/vehicle/CarHandling.h"

// How the package's cars look to the renderer: a body of the car's length and width, a cabin, and four
// wheels where the handling puts them, the front ones turned by the steering; the marks their rear tyres
// left while sliding. Each car looks its own: its paint is its Renderer's material (a paint of the
// palette drawn from its name without one), and the faster the car, the lower its body, the shorter and
// further back its cabin, with a wing on the fastest. Cars standing for show (CarModel) look the same.
class CarShapes {
public:
    static void add(engine::SceneShapes::Frame& frame);

    // Paints far enough apart that ten neighbours in a garage never look alike.
    static engine::Color paint_of(std::size_t index);
    // 0 for the slowest car the look knows, 1 for the fastest.
    static float sportiness(const platform::CarHandling& handling);

    static constexpr engine::Color skid_color{0.10f, 0.10f, 0.10f, 1};
};
