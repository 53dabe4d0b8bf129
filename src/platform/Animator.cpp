/*
 * Builds state machines from JSON and runs them on animated objects. AnimatorControllers caches
 * controllers by name, so animators naming the same one share it, while the current state, its
 * time and the parameters live in each Animator. awake fetches the controller, onEnable enters its
 * default state, and update adds the frame's time before evaluate looks for a transition to
 * follow. Transitions and play both go through enter, which restarts the time and shows or hides
 * the state's children.
 */
#include "platform/Animator.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"

namespace eb {

namespace {
// A function-local static, like the one in cache(), is constructed at the first call, even one
// made during another file's static initialisation.
AnimatorControllers::Loader& loader() {
    static AnimatorControllers::Loader l;
    return l;
}
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> c;
    return c;
}
// clip() returns a reference, so its answer for "no clip" needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j,
                                                                 std::string name,
                                                                 std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    if (!j.is_object() || !j.contains("states") || !j["states"].is_object()) {
        error = "expected an object with \"states\"";
        return nullptr;
    }
    for (auto& [stateName, s] : j["states"].items()) {
        State st;
        // The short form names just a clip; the state loops and touches no children.
        if (s.is_string()) {
            st.clip = s.get<std::string>();
        } else if (s.is_object()) {
            // Without "clip" the state's own name is used: "idle": {"loop": false} plays clip
            // "idle" once.
            st.clip = s.value("clip", stateName);
            st.loop = s.value("loop", true);
            for (const char* key : {"show", "hide"}) {
                const auto list = s.value(key, nlohmann::json::array());
                if (!list.is_array()) {
                    error = "state \"" + stateName + "\": \"" + key + "\" must be a list";
                    return nullptr;
                }
                for (const auto& child : list) {
                    if (!child.is_string()) {
                        error = "state \"" + stateName + "\": \"" + key +
                                "\" lists child paths (strings)";
                        return nullptr;
                    }
                    // The first letter tells the keys apart: "show" stores true, "hide" false.
                    // Hide entries come last, so a child in both lists ends up hidden.
                    st.children.emplace_back(child.get<std::string>(), key[0] == 's');
                }
            }
        } else {
            error = "state \"" + stateName + "\" must be a clip name or an object";
            return nullptr;
        }
        c->states[stateName] = st;
    }
    // states is a sorted map, so without "default" the first name in order is taken: of "walk" and
    // "idle" it is "idle".
    c->defaultState = j.value("default", c->states.empty() ? "" : c->states.begin()->first);
    if (!c->states.empty() && !c->states.contains(c->defaultState)) {
        error = "default state \"" + c->defaultState + "\" is not a state";
        return nullptr;
    }
    for (auto& t : j.value("transitions", nlohmann::json::array())) {
        Transition tr;
        tr.from = t.value("from", "any");
        tr.to = t.value("to", "");
        tr.exitTime = t.value("exitTime", -1.0f);
        // evaluate enters tr.to without checking it, so an unknown name has to be caught here.
        if (!c->states.contains(tr.to)) {
            error = "transition to unknown state \"" + tr.to + "\"";
            return nullptr;
        }
        for (auto& cond : t.value("when", nlohmann::json::array())) {
            Condition cd;
            cd.param = cond.value("param", "");
            std::string test = cond.value("test", "true");
            if (test == "true")
                cd.test = Condition::Test::IsTrue;
            else if (test == "false")
                cd.test = Condition::Test::IsFalse;
            else if (test == "greater")
                cd.test = Condition::Test::Greater;
            else if (test == "less")
                cd.test = Condition::Test::Less;
            else if (test == "trigger")
                cd.test = Condition::Test::Trigger;
            else {
                error = "unknown test \"" + test + "\"";
                return nullptr;
            }
            cd.value = cond.value("value", 0.0f);
            tr.conditions.push_back(cd);
        }
        c->transitions.push_back(std::move(tr));
    }
    return c;
}

void AnimatorControllers::setLoader(Loader l) {
    loader() = std::move(l);
    // Answers from the old loader must not outlive it. Animators that already hold a controller
    // keep it through their own shared_ptr.
    cache().clear();
}

std::shared_ptr<AnimatorController> AnimatorControllers::find(std::string_view name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    std::shared_ptr<AnimatorController> c = loader() ? loader()(name) : nullptr;
    // A null result is cached too, so a controller that failed to load is not asked for again
    // until setLoader clears the cache.
    cache().emplace(std::string(name), c);
    return c;
}

void Animator::awake() {
    if (!controller.empty()) ctrl_ = AnimatorControllers::find(controller);
    // Sets the name alone; children are shown or hidden only in enter.
    if (ctrl_ && state_.empty()) state_ = ctrl_->defaultState;
}

// Shown again, an effect plays from its first frame; parameters keep their values.
void Animator::onEnable() {
    if (ctrl_)
        enter(ctrl_->defaultState);
    else
        stateTime_ = 0.0f;
}

// Entering the current state again restarts its time. A name the controller lacks is still stored,
// but then no child changes.
void Animator::enter(std::string_view state) {
    state_ = std::string(state);
    stateTime_ = 0.0f;
    if (!ctrl_) return;
    auto it = ctrl_->states.find(state_);
    if (it == ctrl_->states.end()) return;
    for (const auto& [path, show] : it->second.children) {
        if (GameObject* child = gameObject().findChild(path))
            child->setActive(show);
        else
            spdlog::warn("animator {} on {}: state \"{}\" names no child \"{}\"", controller,
                         gameObject().name, state_, path);
    }
}

void Animator::update() {
    stateTime_ += Time::deltaTime();
    evaluate();
}

void Animator::evaluate() {
    // A puppet's state time still runs in update; only the transitions are skipped.
    if (!ctrl_ || puppet) return;
    // List order is priority: the first transition that passes wins, and at most one is followed
    // per call, so a chain of states takes several updates.
    for (const auto& t : ctrl_->transitions) {
        if (t.from != "any" && t.from != state_) continue;
        // Without this, an "any" transition whose conditions stay true would re-enter its own
        // state every update and keep restarting its time.
        if (t.from == "any" && t.to == state_) continue;
        // With exitTime 0.5, a state at 0.48 s stays and one at 0.5 s may leave.
        if (t.exitTime >= 0 && stateTime_ < t.exitTime) continue;
        // A transition with no conditions keeps ok true, so it fires as soon as its exit time
        // allows.
        bool ok = true;
        for (const auto& c : t.conditions) {
            switch (c.test) {
                case AnimatorController::Condition::Test::IsTrue:
                    ok = getBool(c.param);
                    break;
                case AnimatorController::Condition::Test::IsFalse:
                    ok = !getBool(c.param);
                    break;
                case AnimatorController::Condition::Test::Greater:
                    ok = getFloat(c.param) > c.value;
                    break;
                case AnimatorController::Condition::Test::Less:
                    ok = getFloat(c.param) < c.value;
                    break;
                case AnimatorController::Condition::Test::Trigger:
                    ok = getTrigger(c.param);
                    break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // Triggers are spent only once the whole transition passes; one set while another
        // condition fails stays set for a later update.
        for (const auto& c : t.conditions)
            if (c.test == AnimatorController::Condition::Test::Trigger) resetTrigger(c.param);
        enter(t.to);
        return;
    }
}

void Animator::setBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}
void Animator::setFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
void Animator::setTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
}
void Animator::resetTrigger(std::string_view name) {
    triggers_[std::string(name)] = false;
}

// A parameter never set reads as false, or 0 in getFloat, and reading it adds no entry that
// parameters() would then report.
bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
bool Animator::getTrigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::play(std::string_view state) {
    // An unknown state is reported but still entered; clip() then gives the empty string until the
    // state changes.
    if (ctrl_ && !ctrl_->states.contains(state))
        spdlog::warn("animator {}: no state \"{}\"", controller, state);
    enter(state);
}

const std::string& Animator::clip() const {
    if (!ctrl_) return kEmpty;
    auto it = ctrl_->states.find(state_);
    return it == ctrl_->states.end() ? kEmpty : it->second.clip;
}

// All kinds share one JSON object, so for a name used twice the later write shows: triggers over
// floats over bools, and "state" over them all.
nlohmann::json Animator::parameters() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : bools_) j[k] = v;
    for (auto& [k, v] : floats_) j[k] = v;
    for (auto& [k, v] : triggers_) j[k] = v;
    if (!state_.empty()) j["state"] = state_;
    return j;
}

}  // namespace eb
