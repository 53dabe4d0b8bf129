#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class AudioSource;
class BoxCollider2D;
class Camera;
class ComponentRegistry;

// The camera of a level or boss fight. Each frame it follows the warrior while keeping its
// view inside the bounds rectangle; when the warrior dies or the run is won it jumps to a
// closer view once and then glides closer still, kEndOffsetX to the right of the warrior as far
// as the bounds allow (a fall is a death like any other: the warrior lies at the level's start).
// A skill button shakes it for kShakeSeconds. It also plays the scene's music, stopping it
// while the game is paused and starting it again from the beginning afterwards.
class CameraFollow : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kPlaySize = 8.5f;       // view size in a level, units
    static constexpr float kEndJumpSize = 7.0f;    // first view size at death or finish
    static constexpr float kEndSize = 5.0f;        // view size glided to at death or finish
    static constexpr float kBossEndSize = 4.0f;    // view size glided to after a boss fight
    static constexpr float kEndOffsetX = 3.5f;     // units right of the warrior at the end
    static constexpr double kShakeSeconds = 0.25;  // length of a shake
    static constexpr float kShakeRange = 0.5f;     // draw range; the draw is then halved

    Ref<BoxCollider2D> cBounds;
    std::string intro01Clip, intro02Clip, intro03Clip;  // level music
    std::string intro04Clip;                            // boss-fight music

    Vec2 _min{}, _max{};
    float cameraHalfWidth = 0.0f;    // units
    bool endViewNotStarted = false;  // the end view has not begun its glide yet
    ObjRef _player;

    void start() override;
    void update() override;

    // The limit test of the follow: below `lo` gives `lo`, otherwise above `hi` gives `hi`.
    static float limit(float v, float lo, float hi);

private:
    void keepMusicPlaying();
    Vec2 endView(float tx, float ty) const;
    bool takeShakeRequest();
    Routine shakeForAMoment();

    Camera* cam = nullptr;
    AudioSource* audio = nullptr;
    bool musicMustStart_ = false;  // the music is (re)started at the next unpaused frame
};

}  // namespace eb
