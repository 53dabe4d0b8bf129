#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ObjectLoader.h"
#include "platform/Object.h"

namespace eb::test {

// Sets a component's content fields the way a scene file does, through the fields its class
// registers in describe(); an object reference names an object that `find` returns.
inline void setContentFields(Component& c, const nlohmann::json& fields,
                             const ObjectResolver& find = {}) {
    std::vector<std::string> errors;
    const ObjectResolver none = [](std::string_view) -> GameObject* { return nullptr; };
    ObjectLoader::setFields(c, fields, find ? find : none, "test", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace eb::test
