// A whole game on the headless platform: manual clock, injected taps, fake network, a store in a
// temp folder. Tests drive it as a player would.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "persistence/save_load.h"
#include "scenes/mainGame/main_game.h"
#include "support/test_platform.h"
#include "toolkit/ui.h"

namespace testing_support {

struct GameOptions {
    int pixelWidth = 320, pixelHeight = 480;
    double density = 1;                         // device pixels per screen point (a phone's 2 or 3)
    int capacityWidth = 0, capacityHeight = 0;  // the largest screen platform->resize() may make
    std::string model = "Desktop";
    std::string dataFolder;       // empty: a fresh temp folder
    bool realHttp = false;        // libcurl to the dev server instead of the fake client
    std::string serverUrl;        // both web services at this address, when given
    long httpTotalTimeoutMs = 0;  // the real client's bound on a whole exchange, when given
    std::string caFile;           // the authority the real client trusts for https, when given
    bool openGl = false;          // drawn with OpenGL in a hidden window (TestPlatform::Options)
};

class GameFixture : public ::testing::Test {
  protected:
    void TearDown() override;

    void startGame(const GameOptions& options = {});  // start-up, loading scene, until the game scene runs
    struct Screen {                                   // a case of a table of screens
        int width, height;
        const char* model;
    };
    void startGameOn(const Screen& s) { startGameAt(s.width, s.height, s.model); }
    // startGame on a screen of this pixel size and density, of a device of this model.
    void startGameAt(int pixelWidth, int pixelHeight, const std::string& model = "Desktop",
                     double density = 1) {
        GameOptions o;
        o.pixelWidth = pixelWidth, o.pixelHeight = pixelHeight, o.model = model, o.density = density;
        startGame(o);
    }
    void launch(const GameOptions& options = {});  // start-up only: the loading scene is entered
    void restart();                                // a new launch on the same saved state
    void advance(double ms) { platform->advance(ms); }
    void tapStar() { platform->tap(160, 240); }
    void answerTime(long long unixSeconds);  // answers the oldest time request with a verified time
    void answerAllTimes(long long unixSeconds);
    double balance() const;                           // decoded points
    double pps() const;                               // decoded points per second
    std::string screenshot(const std::string& name);  // saves a PNG in the build folder, returns its path
    // Taps the centre of the topmost shown text that reads exactly `text` (a button's label, say).
    bool tapText(const std::string& text);
    bool textShown(const std::string& text);      // a shown text reads exactly this, anywhere
    void openBand(int icon);                      // taps the bottom icon and waits for the list to slide in
    void tapSettingRow(const std::string& name);  // taps the row of that entry in the open band
    std::string lastAlert();                      // "title: message" of the newest alert, "" for none
    void closeAlerts();                           // presses the first button of every open alert
    scenes::MainGame& scene() const;              // the game scene (fails the test before it is made)
    scenes::MainGameState& sceneState() const { return scene().state(); }  // its elements and its state

    std::filesystem::path dataFolder;
    GameOptions options;
    std::unique_ptr<engine::TestPlatform> platform;
    std::unique_ptr<core::Game> game;
};

std::string timeAnswer(long long unixSeconds);  // a time server answer with a valid digest
// The first object below `group` (depth first) whose name is `name`, or null.
std::shared_ptr<engine::DisplayObject> findNamed(const engine::Group& group, const std::string& name);

}  // namespace testing_support
