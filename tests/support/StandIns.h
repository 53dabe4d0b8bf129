#pragma once

#include <string>

#include "platform/Physics.h"
#include "platform/Scene.h"

// Bodies the fight tests stand in for the level: flat ground and a warrior body that gravity
// leaves where it is put.
namespace eb::test {

// A 400-unit-wide, 1-unit-thick ground box whose top lies at `top`, centred on x = 0.
inline GameObject& addFlatGround(Scene& s, float top = 0.0f, const std::string& name = "Ground") {
    GameObject& g = s.createObject(name);
    g.tag = "Ground";
    g.layer = PhysicsLayers::get().nameToLayer("Ground");
    g.transform().setPosition({0, top - 0.5f});
    g.addComponent<BoxCollider2D>().size = {400, 1};
    return g;
}

// A body tagged "Player" on the warrior's layer, of the given size, held still against gravity.
inline GameObject& addWarriorBody(Scene& s, Vec2 at, Vec2 size) {
    GameObject& w = s.createObject("Warrior");
    w.tag = "Player";
    w.layer = PhysicsLayers::get().nameToLayer("Player");
    w.transform().setPosition(at);
    w.addComponent<Rigidbody2D>().gravityScale = 0;
    w.addComponent<BoxCollider2D>().size = size;
    return w;
}

}  // namespace eb::test
