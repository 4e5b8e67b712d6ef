// The whole game on the headless platform with scripted ad and social clients, and the few steps
// every service test takes: tap a settings row, read the newest alert, set the balance.
#pragma once
#include <memory>
#include <string>

#include "core/economy.h"
#include "model/game_data.h"
#include "model/scrambled.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"
#include "support/scripted_clients.h"
#include "toolkit/ui.h"

namespace services_test {

class ServicesFixture : public testing_support::GameFixture {
  protected:
    void SetUp() override { startWithScriptedClients(); }

    void startWithScriptedClients() {
        launch();
        auto adClient = std::make_unique<services::ScriptedAdNetwork>();
        auto socialClient = std::make_unique<services::ScriptedSocialNetwork>();
        ads = adClient.get();
        social = socialClient.get();
        game->ads = std::move(adClient);
        game->social = std::move(socialClient);
        advance(2100 + 600);  // the loading scene, then the bottom bar slides in
        answerTimesQuietly();
        openBand(4);
    }
    // Time answers without a time: no alert, nothing paid.
    void answerTimesQuietly() {
        while (platform->fakeHttp().answer({false, 200, "{}"}, "appTimestamp")) {
        }
    }
    int rowOf(const std::string& name) {
        const auto& rows = sceneState().myList->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (model::gameData::structureAt(rows[i].dataIndex).name == name) return static_cast<int>(i) + 1;
        return 0;
    }
    void tapRow(const std::string& name) {
        const int row = rowOf(name);
        ASSERT_GT(row, 0) << name;
        const auto& list = sceneState().myList->view();
        platform->tap(list->x + 150, list->y + (row - 0.5) * 67 - sceneState().myList->scrollOffset());
    }
    toolkit::AlertInfo newestAlert() {
        const auto alerts = platform->ui().openAlerts();
        return alerts.empty() ? toolkit::AlertInfo{} : alerts.back();
    }
    std::size_t alertCount() { return platform->ui().openAlerts().size(); }
    void closeAllAlerts() {
        while (platform->ui().pressAlertButton(1)) {
        }
    }
    void setBalance(double plain) {
        game->points = model::encodeValue(plain);
        core::addPoints(*game, 0);
    }
    // Holds the game tick and the falling stars still, so that only the test changes the balance.
    void stopTicks() { platform->timers().cancel(sceneState().starCreator); }
    std::string storedName() {
        const auto v = game->store->get("KVGname");
        return v && v->is_string() ? v->get<std::string>() : "<none>";
    }

    services::ScriptedAdNetwork* ads = nullptr;
    services::ScriptedSocialNetwork* social = nullptr;
};

}  // namespace services_test
