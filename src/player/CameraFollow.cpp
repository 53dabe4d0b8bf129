/*
 * Steers the camera of a level or boss fight and runs its music. start() turns the bounds collider
 * into _min and _max and picks the clip; update() then handles music first, finds the warrior,
 * computes a clamped target and places either the play view or the end view. Shake requests come
 * last, because a shake moves around the position just set.
 */
#include "player/CameraFollow.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "game/RunHooks.h"
#include "game/Tags.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "player/Player.h"
#include "player/SkillBar.h"
#include "state/SaveState.h"

namespace eb {

namespace {
constexpr int kLevelTracks = 3;  // level music is one of three, drawn at start

int goGameStatus() {
    SaveState* base = SaveState::instance.get();
    return base ? base->goGameStatus : 0;
}
bool playerDead() {
    Player* p = Player::instance.get();
    return p && p->isDie;
}
}  // namespace

float CameraFollow::limit(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void CameraFollow::start() {
    if (cBounds) {
        const Transform& t = cBounds->transform();
        Vec2 centre = t.transformPoint(cBounds->offset);
        Vec2 scale = t.lossyScale();
        // The absolute value keeps the half extents positive under a mirrored scale; a negative
        // one would swap _min and _max.
        Vec2 half{std::fabs(cBounds->size.x * scale.x) / 2.0f,
                  std::fabs(cBounds->size.y * scale.y) / 2.0f};
        _min = centre - half;
        _max = centre + half;
    } else {
        spdlog::error("CameraFollow: no bounds collider (cBounds)");
    }
    endViewNotStarted = true;
    cam = getComponent<Camera>();
    if (!cam) spdlog::error("CameraFollow: needs a Camera on the same object");
    audio = getComponent<AudioSource>();
    if (audio) {
        if (goGameStatus() == kGoLevel) {
            int track = Engine::current().services().random.range(1, kLevelTracks + 1);
            audio->clip = track == 1 ? intro01Clip : track == 2 ? intro02Clip : intro03Clip;
        } else if (goGameStatus() == kGoBoss) {
            audio->clip = intro04Clip;
        } else {
            audio->clip.clear();
        }
    }
    // Nothing plays yet: keepMusicPlaying starts the clip on the first update that is not paused.
    musicMustStart_ = true;
}

// Runs ahead of the camera work, so music is kept up even when there is no camera or warrior. The
// end-of-run stop comes after the restart: leaving a pause once the run is over starts the clip
// and stops it again in the same call.
void CameraFollow::keepMusicPlaying() {
    if (!audio) return;
    if (SaveState* base = SaveState::instance.get()) audio->setVolume(base->gameSound);
    int go = goGameStatus();
    bool paused = go == kGoLevel  ? RunHooks::isLevelPaused()
                  : go == kGoBoss ? RunHooks::isBossPaused()
                                  : false;
    if (paused) {
        audio->stop();
        musicMustStart_ = true;
    } else if (musicMustStart_) {
        if (!audio->clip.empty()) audio->play();
        musicMustStart_ = false;
    }
    Player* p = Player::instance.get();
    if (go == kGoLevel) {
        if (p && (p->isFinish || p->isDie)) audio->stop();
    } else if (go == kGoBoss) {
        if (RunHooks::isBossFight() && (RunHooks::isBossWon() || playerDead())) audio->stop();
    }
}

void CameraFollow::update() {
    keepMusicPlaying();
    // The registered warrior; a scene without one is searched by tag.
    if (Player* p = Player::instance.get())
        _player = p->gameObject().ref();
    else if (GameObject* found = findWithTag(tags::kPlayer))
        _player = found->ref();
    if (!cam || !_player) return;

    float size = cam->orthographicSize;
    Engine& e = Engine::current();
    // Half the view's width follows from its half height and the screen's aspect: size 8.5 on 1280
    // by 720 gives about 15.1 units.
    cameraHalfWidth = size * float(e.screenWidth) / float(e.screenHeight);
    Vec2 at = _player->transform().position();
    // The centre stays half a view inside each edge. With bounds from 0 to 100 and a half width of
    // 15, x is held between 15 and 85. If the bounds are narrower than the view, limit tests the
    // low side first, so a centre below that limit lands on it.
    float tx = limit(at.x, _min.x + cameraHalfWidth, _max.x - cameraHalfWidth);
    float ty = limit(at.y, _min.y + size, _max.y - size);
    float dt = Time::deltaTime();

    Player* p = Player::instance.get();
    int go = goGameStatus();
    if (go == kGoLevel) {
        if (p && (p->isDie || p->isFinish)) {
            // The flag makes the jump happen once; setting the size again each frame would undo
            // the glide.
            if (endViewNotStarted) {
                cam->orthographicSize = kEndJumpSize;
                endViewNotStarted = false;
            }
            // Covers the fraction dt of the remaining distance, so the glide slows as it nears its
            // end: from 7.0 towards 5.0 with dt 0.02, the first step gives 6.96.
            cam->orthographicSize += (kEndSize - cam->orthographicSize) * dt;
            // Must follow the size change, since endView reads the camera's current size for its
            // limits.
            transform().setPosition(endView(tx, ty));
        } else {
            cam->orthographicSize = kPlaySize;
            transform().setPosition({tx, ty});
        }
    } else if (go == kGoBoss) {
        if (playerDead() || RunHooks::isBossWon()) {
            cam->orthographicSize += (kBossEndSize - cam->orthographicSize) * dt;
            transform().setPosition(endView(tx, ty));
        } else {
            transform().setPosition({tx, ty});
        }
    }
    takeShakeRequest();
}

// The closing view sits kEndOffsetX right of the follow's target; near the right end of the
// bounds that would show what lies past them, so the view, at its present size, is held
// inside the bounds like the follow.
Vec2 CameraFollow::endView(float tx, float ty) const {
    const float size = cam->orthographicSize;
    Engine& e = Engine::current();
    const float halfWidth = size * float(e.screenWidth) / float(e.screenHeight);
    return {limit(tx + kEndOffsetX, _min.x + halfWidth, _max.x - halfWidth),
            limit(ty, _min.y + size, _max.y - size)};
}

// Skill 3 counts only while the player's skills are allowed; alone and not allowed, its flag stays
// set for a later frame. Once a shake starts, all three flags are cleared, so simultaneous
// requests give one shake.
bool CameraFollow::takeShakeRequest() {
    SkillBar* bar = SkillBar::instance.get();
    if (!bar) return false;
    Player* p = Player::instance.get();
    bool skill3 = bar->skill3Shake && p && p->skillsAllowed;
    if (!bar->skill1Shake && !bar->skill2Shake && !skill3) return false;
    bar->skill1Shake = bar->skill2Shake = bar->skill3Shake = false;
    startRoutine(shakeForAMoment());
    return true;
}

// Ends without restoring the base: the next frame's follow places the camera again.
Routine CameraFollow::shakeForAMoment() {
    Vec2 base = transform().position();
    Random& random = Engine::current().services().random;
    for (double elapsed = 0.0; elapsed < kShakeSeconds; elapsed += Time::deltaTime()) {
        // A draw within 0.5 either way, halved, moves each axis by at most 0.25 units.
        float a = random.range(-kShakeRange, kShakeRange) / 2.0f;
        float b = random.range(-kShakeRange, kShakeRange) / 2.0f;
        // Offsets are added to the fixed base, not to the current position, so they do not pile up
        // into a drift.
        transform().setPosition(base + Vec2{a, b});
        co_await nextFrame();
    }
}

void CameraFollow::describe(ComponentRegistry& r) {
    r.add<CameraFollow>("CameraFollow")
        .field("cBounds", &CameraFollow::cBounds)
        .field("intro01Clip", &CameraFollow::intro01Clip)
        .field("intro02Clip", &CameraFollow::intro02Clip)
        .field("intro03Clip", &CameraFollow::intro03Clip)
        .field("intro04Clip", &CameraFollow::intro04Clip);
}

}  // namespace eb
