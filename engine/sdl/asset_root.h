// Where a program finds the game's pictures, sounds, fonts and themes: relative to its own file, so
// that an installed game runs from any folder and an installed tree may be moved as a whole.
#pragma once
#include <string>
#include <vector>

namespace engine {

// The folders a program in `programFolder` looks in, in order: `assets/` beside it (a build folder
// links the source tree's there; an unpacked copy), the install's data folder relative to it
// (`../share/kenzuli`), then `installedFolder` (the data folder of the prefix the build was
// configured for, by default).
std::vector<std::string> assetSearchPlaces(const std::string& programFolder,
                                           const std::string& installedFolder);
std::string configuredAssetFolder();  // the configured prefix's data folder ("" where none is known)
std::string programFolder();          // the folder of the running program's file, ending in '/'

// The first of those places that holds graphics/, sounds/, fonts/ and themes/; empty when none does.
std::string findAssetRoot(const std::string& programFolder, const std::string& installedFolder);
std::string findAssetRoot();  // for the running program and the configured prefix

}  // namespace engine
