#pragma once

#include <filesystem>

namespace eb {

// Where content lives: EMBERBLADE_CONTENT if set, else the content/ folder this build was made
// with. Tests point it at a folder of their own.
std::filesystem::path contentRoot();
void setContentRoot(std::filesystem::path root);

}  // namespace eb
