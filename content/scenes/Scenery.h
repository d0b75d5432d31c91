#pragma once

#include "content/scenes/Track.h"
#include "engine/core/Engine.h"

// What the race's places look like: the pieces are renderers of simple shapes, children of the objects the
// game uses, so they come and go with them and nothing of the game changes.
namespace content {

// The road between the walls, and trees beside it where they stand clear of every part of the road.
void dress_track(engine::GameObject& level, const Track& t);
// A pole and its cloth over a flag pickup.
void dress_flag(engine::GameObject& flag);
// A chequered line across the road with posts and a banner, on a finish trigger `width` wide.
void dress_finish(engine::GameObject& finish, float width);
// A snowball as a white ball the size of its collider.
void dress_snowball(engine::GameObject& ball);
// Far hills of the mountains and a snow cover with white peaks for the snow: the environments' own props.
void dress_environments(engine::GameObject& forest, engine::GameObject& snow);

} // namespace content
