#pragma once

// Where this build finds its content folder (and, for the tests, their own data). The paths are
// defined in one generated file of the build, not on every file's compile command, so that two
// checkouts of the tree compile to the same objects and share a compiler cache.
namespace eb::build {
extern const char contentDir[];
extern const char testDir[];
}  // namespace eb::build
