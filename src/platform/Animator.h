#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace eb {

// A state machine of named states, each showing a sprite clip, with transitions that test the
// animator's parameters. Made from content/animations/<name>.json.
struct AnimatorController {
    struct Condition {
        std::string param;
        enum class Test { IsTrue, IsFalse, Greater, Less, Trigger } test = Test::IsTrue;
        float value = 0.0f;
    };
    struct Transition {
        std::string from;  // a state name, or "any"
        std::string to;
        std::vector<Condition> conditions;
        float exitTime = -1.0f;  // seconds in the state before it may leave; < 0: at once
    };
    struct State {
        std::string clip;
        bool loop = true;
        // Children (paths under the animated object) shown or hidden on entering the state:
        // a trap's hurt box that is only there while its spikes are up, say.
        std::vector<std::pair<std::string, bool>> children;
    };
    std::string name;
    std::string defaultState;
    std::map<std::string, State, std::less<>> states;
    std::vector<Transition> transitions;

    // Reads a controller; on a fault returns nullptr and says why in `error`.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, std::string name,
                                                        std::string& error);
};

// Controllers by name; the content layer sets the loader.
class AnimatorControllers {
public:
    using Loader = std::function<std::shared_ptr<AnimatorController>(std::string_view)>;
    static void setLoader(Loader loader);
    static std::shared_ptr<AnimatorController> find(std::string_view name);
};

// Drives an object's sprite animation by named parameters. Game logic only sets parameters
// (bool, float, trigger) or plays a state by name; tests read them back.
class Animator : public Component {
public:
    std::string controller;  // name of the controller under content/animations
    // A puppet plays only the states it is told to (play): the controller's transitions are not
    // followed (a ghost of the warrior, shown as it was recorded).
    bool puppet = false;

    void awake() override;
    void onEnable() override;
    void update() override;

    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool getTrigger(std::string_view name) const;
    void play(std::string_view state);

    const std::string& state() const { return state_; }
    float stateTime() const { return stateTime_; }  // seconds in the current state
    const std::string& clip() const;
    // Every parameter set so far, for traces: bools and triggers as booleans, floats as numbers.
    nlohmann::json parameters() const;

private:
    void evaluate();
    void enter(std::string_view state);

    std::shared_ptr<AnimatorController> ctrl_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string state_;
    float stateTime_ = 0.0f;
};

}  // namespace eb
