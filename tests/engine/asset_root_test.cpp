// Where a program finds the game's assets: beside it, in its install relative to it, or in the
// configured prefix, the first place that holds all four asset folders.
#include "engine/sdl/asset_root.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AssetRootTest : public testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("kz-asset-root-" + std::to_string(::getpid()));
    std::string bin = (root / "tree/bin/").string();           // the program's folder
    std::string beside = (root / "tree/bin/assets").string();  // an unpacked copy's
    std::string installed = (root / "tree/share/kenzuli").string();
    std::string configured = (root / "usr/share/kenzuli").string();

    void SetUp() override { fs::create_directories(bin); }
    void TearDown() override { fs::remove_all(root); }

    // The four asset folders in `place`, or all but `leftOut`.
    void fill(const std::string& place, const std::string& leftOut = "") {
        for (const char* part : {"graphics", "sounds", "fonts", "themes"})
            if (part != leftOut) fs::create_directories(fs::path(place) / part);
    }
};

TEST_F(AssetRootTest, LooksBesideTheProgramThenInItsInstallThenInTheConfiguredPrefix) {
    EXPECT_EQ(assetSearchPlaces(bin, configured), (std::vector<std::string>{beside, installed, configured}));
    EXPECT_EQ(assetSearchPlaces("", configured), std::vector<std::string>{configured});  // program unknown
}

TEST_F(AssetRootTest, TakesTheFirstPlaceThatHoldsEveryAssetFolder) {
    const struct {
        const char* name;
        std::vector<std::string> filled;  // places holding all four folders
        std::string partial;              // a place holding all but the sounds
        std::string found;
    } cases[] = {
        {"nothing anywhere", {}, "", ""},
        {"an install moved as a whole", {installed}, "", installed},
        {"an unpacked copy beside its program", {beside, installed, configured}, "", beside},
        {"the configured prefix alone", {configured}, "", configured},
        {"an install without its sounds", {configured}, installed, configured},
        {"a copy beside its program without its sounds", {installed}, beside, installed},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(bin);
        for (const std::string& place : c.filled) fill(place);
        if (!c.partial.empty()) fill(c.partial, "sounds");
        EXPECT_EQ(findAssetRoot(bin, configured), c.found) << c.name;
    }
}

TEST(AssetRoot, ProgramFolderIsTheRunningTestsOwn) {
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::exists(fs::path(folder) / fs::read_symlink("/proc/self/exe").filename()));
}

}  // namespace
}  // namespace engine
