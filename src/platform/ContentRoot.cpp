/*
 * Holds one content path for the whole process, which setContentRoot() can replace.
 */
#include "platform/ContentRoot.h"

#include <cstdlib>

namespace eb {

namespace {
std::filesystem::path& rootSlot() {
    static std::filesystem::path root = [] {
        // An empty variable counts as unset; the environment is read once, on first use.
        if (const char* env = std::getenv("EMBERBLADE_CONTENT"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(EB_CONTENT_DIR);
    }();
    return root;
}
}  // namespace

std::filesystem::path contentRoot() {
    return rootSlot();
}

void setContentRoot(std::filesystem::path root) {
    rootSlot() = std::move(root);
}

}  // namespace eb
