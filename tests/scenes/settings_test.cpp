// The settings rows that the game scene runs itself: sound, screen flashes and the reset.
#include <gtest/gtest.h>

#include "core/economy.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Starts each test with the bar slid in and band 4, the settings rows, open. The tests then act as
// a player does: tap a row named by its label, answer the alert or dialog, and compare the scene
// state, the audio device or the store with what the row should have changed.
class SettingsTest : public GameFixture {
  protected:
    void SetUp() override {
        startGame();
        advance(600);
        openBand(4);
    }
};

TEST_F(SettingsTest, AudioSwitchesOffThenOn) {
    auto& audio = platform->recordingAudio();
    EXPECT_TRUE(audio.deviceRunning());
    tapSettingRow("Audio");
    EXPECT_EQ(lastAlert(), "Settings Change: Audio was turned off");
    EXPECT_EQ(audio.masterVolume(), 0);
    EXPECT_DOUBLE_EQ(audio.channelVolume(1), 0.3);
    EXPECT_FALSE(audio.deviceRunning()) << "silence is not played: the device stops";
    // The alert is closed before the next row tap, because an open dialog keeps taps from reaching
    // what lies below it.
    ASSERT_TRUE(platform->ui().pressAlertButton(1));
    audio.setChannelVolume(1, 0.7);  // switching on sets the music's channel again, whatever it was
    tapSettingRow("Audio");
    EXPECT_EQ(lastAlert(), "Settings Change: Audio was turned on");
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.2);
    EXPECT_DOUBLE_EQ(audio.channelVolume(1), 0.3);
    EXPECT_TRUE(audio.deviceRunning());
    screenshot("alert_audio_on");
}

TEST_F(SettingsTest, BlinkingSwitchesOffThenOn) {
    tapSettingRow("Blinking");
    EXPECT_EQ(lastAlert(), "Settings Change: Blinking was turned off");
    EXPECT_FALSE(sceneState().blinkingEnabled);
    ASSERT_TRUE(tapText("OK"));
    tapSettingRow("Blinking");
    EXPECT_EQ(lastAlert(), "Settings Change: Blinking was turned on");
    EXPECT_TRUE(sceneState().blinkingEnabled);
}

TEST_F(SettingsTest, EveryRowTapClearsTheSuspensionMarker) {
    // Without a marker set by hand, the empty value expected below would prove nothing.
    game->runningOffline = model::encodeValue(1000);
    tapSettingRow("Blinking");
    EXPECT_EQ(game->runningOffline, std::nullopt);
}

TEST_F(SettingsTest, ResetNoChangesNothing) {
    game->points = model::encodeValue(500);
    model::setStructureLevel(game->buildings, "Chef", 2);
    tapSettingRow("Reset game");
    EXPECT_TRUE(textShown("Are you sure you would like to reset this device?"));
    screenshot("reset_confirm");
    ASSERT_TRUE(tapText("No"));
    EXPECT_DOUBLE_EQ(balance(), 500);
    EXPECT_TRUE(model::ownsStructure(game->buildings, "Chef"));
}

TEST_F(SettingsTest, ConfirmedResetForgetsProgressButKeepsTheAdvertCount) {
    game->points = model::encodeValue(500);
    model::setStructureLevel(game->buildings, "Chef", 2);
    // Works out the rate from the two Chefs just written into the holdings, so that the reset has
    // a rate to bring down to 0 PPS.
    core::recalculatePPS(*game);
    game->facebookRequests["1234"] = true;
    game->KVGname = "Kage";
    game->adsViewed = 17;
    tapSettingRow("Reset game");
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_EQ(sceneState().pointsLabel->text(), "0.00");
    EXPECT_EQ(sceneState().ppsLabel->text(), "0 PPS");
    EXPECT_EQ(game->points, model::encodeValue(0));
    EXPECT_TRUE(game->buildings.empty());
    EXPECT_TRUE(game->facebookRequests.empty());
    EXPECT_EQ(game->KVGname, "");
    EXPECT_EQ(game->adsViewed, 17);
    EXPECT_EQ(game->store->get("KVGname"), "");
    EXPECT_EQ(game->store->get("adsViewed"), 17);
    // The balance is stored in its encoded form, so zero is compared as encodeValue(0).stored()
    // and not as a plain 0. The buildings are saved as JSON text, hence the string "{}", while the
    // requests are a JSON object.
    EXPECT_EQ(game->store->get("pointsX"), model::encodeValue(0).stored());
    EXPECT_EQ(game->store->get("buildings5"), "{}");
    EXPECT_EQ(game->store->get("fbrequests"), nlohmann::json::object());
    // The band is built from the emptied holdings: Chef, of which two were owned, is offered at
    // its base price of 100 again.
    openBand(2);
    EXPECT_TRUE(textShown("Price: 100, Owned: 0"));
}

}  // namespace
