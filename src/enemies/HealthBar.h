#pragma once

namespace eb {

class GameObject;

// The health bar over an enemy or boss shows the fraction of health left as its horizontal
// scale; its vertical scale stays as the content set it. A missing bar is skipped.
void showHealthFraction(GameObject* bar, float fraction);

}  // namespace eb
