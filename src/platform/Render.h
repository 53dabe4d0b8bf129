#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

// Draws a sprite (or its animator's current clip) at the object's transform, by sorting layer
// and order; a negative horizontal scale mirrors it.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    std::string sortingLayer = "Default";
    int order = 0;
};

// The orthographic camera: `orthographicSize` is half the visible height in units; the width
// follows the screen's aspect ratio.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color background{0.08f, 0.07f, 0.12f, 1.0f};

    void awake() override;
    void onDestroy() override;
    // The camera that draws the scene: the first one created in it.
    static Camera* main();
    float halfWidth() const;
};

}  // namespace eb
