/*
 * Measures the warrior's motion by running small Box2D worlds and reading off positions and
 * speeds, so the level checker's figures come from the engine and not from formulas. Each block of
 * measureMoves() builds its own world, so no measurement disturbs the next. The results are
 * gathered once and shared by reference through warriorMoves().
 */
#include "content/LevelCheck.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "content/LevelCheckMoves.h"
#include "game/Movement.h"
#include "player/Player.h"

namespace eb {

namespace {

using namespace levelcheck;

// A Box2D world of the scene's gravity holding one body of the warrior's size and gravity
// scale, for measuring how the engine moves it.
struct Box2DWarrior {
    b2World world{b2Vec2(0.0f, -warriorMovement().gravity)};
    b2Body* body = nullptr;

    explicit Box2DWarrior(b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = warriorMovement().gravityScale;
        def.position = at;
        body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(float(kHalfW), float(kHalfH));
        b2FixtureDef fix;
        fix.shape = &shape;
        fix.density = 1.0f;
        // Box2D mixes friction as a geometric mean, so zero here cancels the default friction of
        // the static boxes, and neither floor nor wall slows the body.
        fix.friction = 0.0f;
        body->CreateFixture(&fix);
    }
    void addStatic(b2Vec2 centre, b2Vec2 half) {
        b2BodyDef def;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y, centre, 0.0f);
        b->CreateFixture(&shape, 0.0f);
    }
    void step() { world.Step(float(kStep), 8, 3); }
    float y() const { return body->GetPosition().y; }
    float vy() const { return body->GetLinearVelocity().y; }
};

WarriorMoves measureMoves() {
    WarriorMoves m;
    {  // free flight and the wall slide's drag
        Box2DWarrior w({0.0f, 0.0f});
        w.body->SetLinearVelocity({0.0f, 0.0f});
        w.step();
        // One step from rest leaves exactly the speed gravity takes per step, kept as a positive
        // number.
        m.gravityStep = -w.vy();
        Box2DWarrior s({0.0f, 0.0f});
        s.body->SetLinearDamping(Player::kWallSlideDrag);
        s.body->SetLinearVelocity({0.0f, 0.0f});
        s.step();
        // Both bodies fall for one step, so the ratio is the share of speed the drag leaves. A
        // drag of 10 would give 1 / (1 + 0.02 * 10), about 0.83.
        m.slideKeep = s.vy() / -m.gravityStep;
    }
    {  // a jump from the ground
        Box2DWarrior w({0.0f, float(kHalfH)});
        w.addStatic({0.0f, -0.5f}, {50.0f, 0.5f});
        // Lets the contact settle first, so that heights are measured from where the body really
        // rests.
        for (int i = 0; i < 25; ++i) w.step();
        const float y0 = w.y();
        w.body->SetLinearVelocity({0.0f, warriorMovement().jumpVelocity});
        for (int i = 1; i < 200; ++i) {
            w.step();
            if (w.y() - y0 > m.jumpPeak) m.jumpPeak = w.y() - y0, m.jumpPeakSteps = i;
            // The first step is skipped so the takeoff is not taken for the landing.
            if (i > 1 && w.y() <= y0 + 0.01f) {
                m.jumpAirSteps = i;
                break;
            }
        }
    }
    {  // an air jump
        Box2DWarrior w({0.0f, 0.0f});
        w.body->SetLinearVelocity({0.0f, warriorMovement().doubleJumpVelocity});
        for (int i = 0; i < 100 && w.vy() > 0; ++i) {
            w.step();
            m.doubleJumpPeak = std::max(m.doubleJumpPeak, double(w.y()));
        }
    }
    {  // a wall jump: lifted against a wall, sliding
        Box2DWarrior w({0.0f, 0.0f});
        // The wall's near side lies at kHalfW, flush with the body.
        w.addStatic({float(kHalfW) + 0.5f, 0.0f}, {0.5f, 100.0f});
        w.body->SetLinearDamping(Player::kWallSlideDrag);
        float lift = 0.0f;
        for (int i = 0; i < kLiftSteps; ++i) {
            lift = std::min(lift + Player::kWallBoostStep, Player::kWallBoostMax);
            w.body->SetTransform(w.body->GetPosition() + b2Vec2(0.0f, lift), 0.0f);
            w.step();
        }
        // The net climb: each step's lift less what the body sinks while sliding.
        m.wallJumpLift = w.y();
    }
    {  // a dash: held at its height, moved by the dash speed
        Box2DWarrior w({0.0f, 0.0f});
        for (int i = 0; i < dashSteps(); ++i) {
            b2Vec2 p = w.body->GetPosition();
            // Height and speed are reset every step, so gravity never adds up over the dash.
            w.body->SetTransform({p.x + warriorMovement().dashSpeed * float(kStep), 0.0f}, 0.0f);
            w.body->SetLinearVelocity({0.0f, 0.0f});
            w.step();
        }
        m.dashReach = w.body->GetPosition().x;
    }
    return m;
}

}  // namespace

const WarriorMoves& warriorMoves() {
    static const WarriorMoves moves = measureMoves();
    return moves;
}

}  // namespace eb
