#pragma once

namespace eb {

class GameObject;

// Takes an object with a rigid body and trigger children out of the game now and frees it a
// moment later. Hiding it first ends its contacts the ordinary way (exit events for whatever
// it touched); the tree is kept until those events have been delivered, since delivering
// them walks up to the body's object.
void destroyWithBody(GameObject& object);

// Game seconds between hiding and freeing; long enough for several physics steps.
inline constexpr double kBodyReleaseSeconds = 0.1;

}  // namespace eb
