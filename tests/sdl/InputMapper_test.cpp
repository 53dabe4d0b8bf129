/*
 * Feeds hand-built SDL events to an InputMapper and checks what reaches a small level with a
 * warrior, three on-screen buttons and a joystick. Keys, gamepad, fingers and mouse go in through
 * `Level::step`, which passes the event on and runs a frame, so checks can follow at once. The
 * warrior counts calls to its handlers, which the buttons and the bound controls share, so its
 * counters show a press that was lost or came twice. Stick and trigger results are read from the
 * joystick, or from the engine's input as axes and held controls. The last tests swap in another
 * control scheme or the player's own bindings.
 */
#include "platform/sdl/InputMapper.h"

#include <gtest/gtest.h>

#include "player/Joystick.h"
#include "sdl/SdlFixture.h"

namespace eb {
namespace {

using test::element;

constexpr int kWindowW = 1280, kWindowH = 720;  // window units = canvas units here

// Stands in for the warrior: its handlers are what the on-screen buttons call, and it binds
// the same handlers to the controls, as the game does.
class Warrior : public Component {
public:
    // Downs and ups are counted apart, so a test can tell a missing release from a doubled press.
    // `firing` shows only which of the two came last.
    int jumps = 0, fireDowns = 0, fireUps = 0, dashDowns = 0, dashUps = 0;
    bool firing = false;

    void JumpDown() { ++jumps; }
    void FireDown() {
        ++fireDowns;
        firing = true;
    }
    void FireUp() {
        ++fireUps;
        firing = false;
    }
    void SpeedDown() { ++dashDowns; }
    void SpeedUp() { ++dashUps; }

    // The callbacks get true on a press and false on a release. Jump drops the release, so `jumps`
    // counts presses alone, while Fire and Dash need both edges.
    void awake() override {
        Input& in = Engine::current().input();
        in.bind("Jump", *this, [this](bool down) {
            if (down) JumpDown();
        });
        in.bind("Fire", *this, [this](bool down) { down ? FireDown() : FireUp(); });
        in.bind("Dash", *this, [this](bool down) { down ? SpeedDown() : SpeedUp(); });
    }
};

// Every `Level` calls this, but the type must be registered just once per process, hence the
// static flag. The method names must match the strings `Level` builds for its buttons, such as
// "InputTestWarrior.FireDown".
void registerWarrior() {
    static bool done = false;
    if (done) return;
    done = true;
    registry()
        .add<Warrior>("InputTestWarrior")
        .method("JumpDown", &Warrior::JumpDown)
        .method("FireDown", &Warrior::FireDown)
        .method("FireUp", &Warrior::FireUp)
        .method("SpeedDown", &Warrior::SpeedDown)
        .method("SpeedUp", &Warrior::SpeedUp);
}

// Canvas to window units: y runs down in SDL.
float windowY(float canvasY) {
    // A canvas point 100 units above the bottom edge is at 720 - 100 = 620 in the window.
    return kWindowH - canvasY;
}

SDL_Event keyEvent(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

SDL_Event padEvent(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(b);
    return e;
}

SDL_Event padAxisEvent(SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(a);
    e.caxis.value = v;
    return e;
}

// SDL gives touch positions as fractions of the window, unlike the mouse, so both coordinates are
// divided by its size: the jump button at (1180, 100) becomes about (0.92, 0.86). The tests tell
// fingers apart by `id` alone, as the touch device is the same for all of them.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, Vec2 canvas) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvas.x / kWindowW;
    e.tfinger.y = windowY(canvas.y) / kWindowH;
    return e;
}

// `which` names the mouse. SDL_TOUCH_MOUSEID there marks an event that SDL made from a touch.
SDL_Event mouseEvent(Uint32 type, Vec2 canvas, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(canvas.x);
    e.button.y = int(windowY(canvas.y));
    return e;
}

// The level's touch controls: joystick bottom left, jump, fire and dash bottom right.
struct Level : test::SdlFixture {
    // Both pointers are set while the scene is built in the constructor; the scene owns the
    // objects.
    Warrior* warrior = nullptr;
    Joystick* stick = nullptr;
    InputMapper input;
    const Vec2 jumpAt{1180, 100}, fireAt{1060, 100}, dashAt{1180, 220}, stickAt{200, 200};

    // The engine sits in the base class, so it exists before `input` is constructed with it.
    explicit Level(const ControlScheme& scheme = ControlScheme::current()) : input(engine, scheme) {
        registerWarrior();
        load("LEVEL", [this](Scene& s) {
            warrior = &s.createObject("Warrior").addComponent<Warrior>();
            GameObject* w = &warrior->gameObject();
            // Anchor (0, 0) makes `at` a distance from the canvas's bottom-left corner, so the
            // same point can be given to the finger and mouse helpers. A null `up` leaves the
            // button without a release handler.
            auto button = [&](const char* name, Vec2 at, const char* down, const char* up) {
                Button& b = element<Button>(s, name, {0, 0}, at, {100, 100});
                b.onDown.push_back({w->ref(), std::string("InputTestWarrior.") + down});
                if (up) b.onUp.push_back({w->ref(), std::string("InputTestWarrior.") + up});
            };
            button("Jump", jumpAt, "JumpDown", nullptr);
            button("Fire", fireAt, "FireDown", "FireUp");
            button("Dash", dashAt, "SpeedDown", "SpeedUp");
            Image& bg = element<Image>(s, "Joystick", {0, 0}, stickAt, {200, 200});
            // The knob is a child of the joystick's picture, anchored at its middle.
            element<Image>(s, "Knob", {0.5f, 0.5f}, {}, {60, 60}, &bg.gameObject());
            stick = &bg.gameObject().addComponent<Joystick>();
        });
    }
    // Passes the window size along because finger positions arrive as fractions of it.
    void send(const SDL_Event& e) { input.handle(e, kWindowW, kWindowH); }
    void step(const SDL_Event& e) {
        send(e);
        frames();
    }
};

TEST(InputMapper, KeysAndGamepadReachTheHandlersTheButtonsCall) {
    Level l;
    l.step(keyEvent(SDLK_SPACE, true));
    l.step(keyEvent(SDLK_SPACE, true, true));  // key repeat is not a new press
    l.step(keyEvent(SDLK_SPACE, false));
    l.step(keyEvent(SDLK_w, true));
    EXPECT_EQ(l.warrior->jumps, 2);

    // Held over ten more frames, Fire must stay down without any further event.
    l.step(keyEvent(SDLK_j, true));
    l.frames(10);
    EXPECT_TRUE(l.warrior->firing);
    EXPECT_TRUE(l.engine.input().held("Fire"));
    l.step(keyEvent(SDLK_j, false));
    EXPECT_FALSE(l.warrior->firing);

    l.step(padEvent(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_EQ(l.warrior->dashDowns, 1);
    l.step(keyEvent(SDLK_k, true));  // a second source holding Dash: no second press
    l.step(padEvent(SDL_CONTROLLER_BUTTON_B, false));
    EXPECT_EQ(l.warrior->dashUps, 0);
    l.step(keyEvent(SDLK_k, false));
    EXPECT_EQ(l.warrior->dashDowns, 1);
    EXPECT_EQ(l.warrior->dashUps, 1);

    // W is still down from above. It has to go up first, or A would be a second source holding
    // Jump and not a new press.
    l.step(keyEvent(SDLK_w, false));
    l.step(padEvent(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(l.warrior->jumps, 3);
}

TEST(InputMapper, FingersAndMouseHitTheOnScreenButtonsAndJoystickAtOnce) {
    Level l;
    l.step(fingerEvent(SDL_FINGERDOWN, 7, l.fireAt));
    EXPECT_TRUE(l.warrior->firing);
    // A second finger works the joystick while fire is held.
    l.step(fingerEvent(SDL_FINGERDOWN, 9, l.stickAt + Vec2{40, 0}));
    // The finger landed 40 units right of the middle and now lies 60 left of it. The axis follows
    // its place on the pad, -60 / 200 = -0.3, not the distance moved, which would give -0.5.
    l.step(fingerEvent(SDL_FINGERMOTION, 9, l.stickAt + Vec2{-60, 0}));
    EXPECT_NEAR(l.stick->Horizontal(), -0.3f, 1e-3f);
    EXPECT_TRUE(l.warrior->firing);
    // Lifting finger 7 must end only its own press: finger 9 keeps the stick where it was.
    l.step(fingerEvent(SDL_FINGERUP, 7, l.fireAt));
    EXPECT_FALSE(l.warrior->firing);
    EXPECT_NEAR(l.stick->Horizontal(), -0.3f, 1e-3f);
    l.step(fingerEvent(SDL_FINGERUP, 9, l.stickAt));
    EXPECT_EQ(l.stick->Horizontal(), 0.0f);

    l.step(mouseEvent(SDL_MOUSEBUTTONDOWN, l.dashAt));
    EXPECT_EQ(l.warrior->dashDowns, 1);
    l.step(mouseEvent(SDL_MOUSEBUTTONUP, l.dashAt));
    EXPECT_EQ(l.warrior->dashUps, 1);
    // SDL's mouse copy of a touch is not a second press.
    l.step(mouseEvent(SDL_MOUSEBUTTONDOWN, l.jumpAt, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(l.warrior->jumps, 0);
}

TEST(InputMapper, KeysAndStickSteerTheJoystickAxis) {
    Level l;
    l.step(keyEvent(SDLK_RIGHT, true));
    EXPECT_EQ(l.stick->Horizontal(), 1.0f);
    l.step(keyEvent(SDLK_a, true));  // left and right together cancel
    EXPECT_EQ(l.stick->Horizontal(), 0.0f);
    l.step(keyEvent(SDLK_RIGHT, false));
    EXPECT_EQ(l.stick->Horizontal(), -1.0f);
    l.step(keyEvent(SDLK_a, false));
    // 5000 of 32767 is about 0.15 of the way, too little to count as a push.
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 5000));  // inside the dead zone
    EXPECT_EQ(l.stick->Horizontal(), 0.0f);
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_EQ(l.stick->Horizontal(), 1.0f);
    // SDL's vertical stick axis grows downwards, so full up arrives as -32767 and has to be turned
    // round to give +1.
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // stick up
    EXPECT_EQ(l.engine.input().axis("Vertical"), 1.0f);
}

TEST(InputMapper, ReleaseAllLetsGoOfKeysFingersAndTheStick) {
    Level l;
    l.step(keyEvent(SDLK_j, true));
    l.step(keyEvent(SDLK_d, true));
    l.step(fingerEvent(SDL_FINGERDOWN, 3, l.stickAt + Vec2{50, 0}));
    l.step(fingerEvent(SDL_FINGERDOWN, 4, l.dashAt));
    // Called with two keys and two fingers down. The frame after it lets the releases reach the
    // handlers before the checks.
    l.input.releaseAll();
    l.frames();
    EXPECT_FALSE(l.warrior->firing);
    EXPECT_EQ(l.warrior->dashUps, 1);
    EXPECT_EQ(l.stick->Horizontal(), 0.0f);
    EXPECT_EQ(l.engine.input().axis("Horizontal"), 0.0f);
    // The keys' own release afterwards does not release twice.
    l.step(keyEvent(SDLK_j, false));
    EXPECT_EQ(l.warrior->fireUps, 1);
}

TEST(InputMapper, TheTriggersHoldTheirControls) {
    Level l;
    for (auto [trigger, control] : {std::pair{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "PotHp"},
                                    std::pair{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PotAtk"}}) {
        SCOPED_TRACE(control);
        // Triggers run from 0 to 32767: 10000 is about 0.31 of the way and 30000 about 0.92, one
        // on each side of the point where the control goes down.
        l.step(padAxisEvent(trigger, 10000));  // not yet half way
        EXPECT_FALSE(l.engine.input().held(control));
        l.step(padAxisEvent(trigger, 30000));
        EXPECT_TRUE(l.engine.input().held(control));
        l.step(padAxisEvent(trigger, 0));
        EXPECT_FALSE(l.engine.input().held(control));
    }
}

// The gamepad does what the scheme says; names SDL does not know are left out, the rest work.
TEST(InputMapper, TheSchemeDecidesWhatTheGamepadDoes) {
    std::vector<std::string> errors;
    const ControlScheme scheme = ControlScheme::fromJson(R"({
        "controls": ["Left", "Right", "Jump", "Pause"],
        "axes": {"Horizontal": {"negative": "Left", "positive": "Right"}},
        "gamepad": {
            "buttons": {"back": "Pause", "y": "Jump", "nosuchbutton": "Jump"},
            "sticks": {"rightx": "Horizontal", "nosuchaxis": "Horizontal"},
            "triggers": {"lefttrigger": "Jump"}
        }
    })"_json,
                                                         errors);
    // The names SDL does not know are no errors at this stage: the scheme still loads, and the
    // mapper has to pass over them.
    ASSERT_TRUE(errors.empty()) << errors.front();
    Level l(scheme);

    l.step(padEvent(SDL_CONTROLLER_BUTTON_BACK, true));
    EXPECT_TRUE(l.engine.input().held("Pause"));
    l.step(padEvent(SDL_CONTROLLER_BUTTON_A, true));  // not in this scheme
    l.step(padEvent(SDL_CONTROLLER_BUTTON_Y, true));
    EXPECT_EQ(l.warrior->jumps, 1);
    // Y and the left trigger both hold Jump, so Y must go up before the trigger can count as a new
    // press.
    l.step(padEvent(SDL_CONTROLLER_BUTTON_Y, false));
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    EXPECT_EQ(l.warrior->jumps, 2);

    // The scheme gives Horizontal to the right stick, so a full push of the left one must leave
    // the axis at 0.
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_EQ(l.engine.input().axis("Horizontal"), 0.0f);
    l.step(padAxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32767));
    EXPECT_EQ(l.engine.input().axis("Horizontal"), -1.0f);
    // This scheme gives no keys: Space jumps no more.
    l.step(keyEvent(SDLK_SPACE, true));
    EXPECT_EQ(l.warrior->jumps, 2);
}

TEST(InputMapper, RebindingMovesAControlToOtherKeys) {
    Level l;
    PlayerSettings s = PlayerSettings::defaults();
    // Replaces the whole list of keys for Jump, so Space no longer works. The unknown name must
    // not keep L from being bound.
    s.keys["Jump"] = {"L", "NoSuchKey"};
    l.input.setBindings(s);
    l.step(keyEvent(SDLK_SPACE, true));
    EXPECT_EQ(l.warrior->jumps, 0);
    l.step(keyEvent(SDLK_l, true));
    EXPECT_EQ(l.warrior->jumps, 1);

    // The gamepad's buttons as the player bound them; A still confirms in the menus.
    l.step(keyEvent(SDLK_l, false));
    // L was let go just before, so Jump is free and the press of Y below counts as a new one.
    s.pad["Jump"] = {"y"};
    s.pad["Skill1"] = {"a"};
    l.input.setBindings(s);
    // One press of A holds two controls here, Skill1 and MenuConfirm, but no longer jumps.
    l.step(padEvent(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(l.warrior->jumps, 1);
    EXPECT_TRUE(l.engine.input().held("Skill1"));
    EXPECT_TRUE(l.engine.input().held("MenuConfirm"));
    l.step(padEvent(SDL_CONTROLLER_BUTTON_Y, true));
    EXPECT_EQ(l.warrior->jumps, 2);
}

}  // namespace
}  // namespace eb
