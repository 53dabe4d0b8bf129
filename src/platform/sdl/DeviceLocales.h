#pragma once

#include <string>
#include <vector>

namespace eb {

// The device's preferred languages as the system (or the browser) reports them, most preferred
// first: "de-AT", "en", "pt-BR". Empty when the system says nothing.
std::vector<std::string> devicePreferredLocales();

}  // namespace eb
