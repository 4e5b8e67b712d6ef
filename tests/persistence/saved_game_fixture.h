// A game saved to and restored from the real store in a temp folder of its own, launched as often as
// a test likes: each launch is a new game on the same store file.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "config/build_settings.h"
#include "core/game.h"
#include "persistence/save_load.h"
#include "support/test_platform.h"

namespace kz_test {

class SavedGameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("kenzuli-save-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        path = (folder / "settings-2").string();
        engine::TestPlatform::Options o;
        o.userDataFolder = folder.string() + "/";
        platform = std::make_unique<engine::TestPlatform>(o);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }
    core::Game& launch() {  // a new game on the store file, its saved state loaded
        game = std::make_unique<core::Game>(*platform);
        game->store = persistence::openStore(path, config::storeIntegrityKey);
        persistence::loadGame(*game);
        return *game;
    }
    void startOver() {  // no game and no store file, as before the first launch
        game.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::filesystem::path folder;
    std::string path;
    std::unique_ptr<engine::TestPlatform> platform;
    std::unique_ptr<core::Game> game;
};

}  // namespace kz_test
