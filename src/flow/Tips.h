#pragma once

#include <vector>

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Shows one of the screen's hints, chosen at random when the screen starts.
class Tips : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kTipChoices = 5;  // the first five hints take part in the draw

    std::vector<ObjRef> tips;  // the hints, all hidden in the content

    void start() override;
};

}  // namespace eb
