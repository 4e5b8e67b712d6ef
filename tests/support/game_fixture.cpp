#include "support/game_fixture.h"

#include <random>

#include "app/startup.h"
#include "config/build_settings.h"
#include "engine/storage/digest.h"
#include "model/game_data.h"
#include "model/scrambled.h"
#include "toolkit/ui.h"

namespace testing_support {

std::string timeAnswer(long long unixSeconds) {
    const std::string t = std::to_string(unixSeconds);
    return R"({"time":)" + t + R"(,"hash":")" + engine::sha1Hex(t + "-" + config::timeHashSalt) + "\"}";
}

void GameFixture::launch(const GameOptions& o) {
    options = o;
    if (!o.dataFolder.empty()) {
        dataFolder = o.dataFolder;
    } else if (dataFolder.empty()) {
        std::random_device rd;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("kenzuli-test-" + std::to_string(rd()) + std::to_string(rd()));
    }
    std::filesystem::create_directories(dataFolder);
    game.reset();
    platform.reset();
    engine::TestPlatform::Options ho;
    ho.pixelWidth = o.pixelWidth;
    ho.pixelHeight = o.pixelHeight;
    ho.density = o.density;
    ho.capacityWidth = o.capacityWidth;
    ho.capacityHeight = o.capacityHeight;
    ho.model = o.model;
    ho.realHttp = o.realHttp;
    ho.openGl = o.openGl;
    if (o.httpTotalTimeoutMs > 0) ho.http.totalTimeoutMs = o.httpTotalTimeoutMs;
    ho.http.caFile = o.caFile;
    ho.userDataFolder = dataFolder.string() + "/";
    platform = std::make_unique<engine::TestPlatform>(ho);
    game = app::launch(*platform, o.serverUrl);
}

void GameFixture::startGame(const GameOptions& o) {
    launch(o);
    advance(2100);  // the loading scene lasts two seconds
}

void GameFixture::restart() {
    GameOptions o = options;
    o.dataFolder = dataFolder.string();
    startGame(o);
}

void GameFixture::TearDown() {
    game.reset();
    platform.reset();
    std::error_code ec;
    if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
}

void GameFixture::answerTime(long long unixSeconds) {
    platform->fakeHttp().answer({false, 200, timeAnswer(unixSeconds)}, "appTimestamp");
}

void GameFixture::answerAllTimes(long long unixSeconds) {
    while (platform->fakeHttp().answer({false, 200, timeAnswer(unixSeconds)}, "appTimestamp")) {
    }
}

std::shared_ptr<engine::DisplayObject> findNamed(const engine::Group& group, const std::string& name) {
    for (const auto& child : group.children()) {
        if (child->name == name) return child;
        if (auto sub = std::dynamic_pointer_cast<engine::Group>(child))
            if (auto found = findNamed(*sub, name)) return found;
    }
    return nullptr;
}

namespace {

std::shared_ptr<engine::Text> findText(const engine::Group& group, const std::string& text) {
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->visible) continue;
        if (auto t = std::dynamic_pointer_cast<engine::Text>(*it); t && t->text() == text) return t;
        if (auto g = std::dynamic_pointer_cast<engine::Group>(*it))
            if (auto t = findText(*g, text)) return t;
    }
    return nullptr;
}

}  // namespace

bool GameFixture::tapText(const std::string& text) {
    auto t = findText(platform->display().stage(), text);
    if (!t || !t->isShown()) return false;
    const auto c = t->localToContent({t->width() / 2, t->height() / 2});
    platform->tap(c.x, c.y);
    return true;
}

bool GameFixture::textShown(const std::string& text) {
    auto t = findText(platform->display().stage(), text);
    return t && t->isShown();
}

void GameFixture::openBand(int icon) {
    const auto& m = platform->display().metrics();
    const double quarter = m.visibleWidth / 4;
    const double barTop = sceneState().bottomMenu->view()->y;
    platform->tap(m.originX + quarter * (icon - 0.5), barTop + 30);
    advance(600);
}

void GameFixture::tapSettingRow(const std::string& name) {
    const auto& rows = sceneState().myList->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (model::gameData::structureAt(rows[i].dataIndex).name != name) continue;
        const auto& list = sceneState().myList->view();
        platform->tap(list->x + 150, list->y + (i + 0.5) * 67 - sceneState().myList->scrollOffset());
        return;
    }
    ADD_FAILURE() << "no row " << name;
}

std::string GameFixture::lastAlert() {
    const auto alerts = platform->ui().openAlerts();
    return alerts.empty() ? "" : alerts.back().title + ": " + alerts.back().message;
}

scenes::MainGame& GameFixture::scene() const {
    auto* found = platform->scenes().find<scenes::MainGame>("mainGame");
    if (!found) throw std::logic_error("the game scene is not made yet");  // fails the test that asked
    return *found;
}

void GameFixture::closeAlerts() {
    while (platform->ui().pressAlertButton(1)) {
    }
}

double GameFixture::balance() const {
    return model::decodeValue(game->points);
}
double GameFixture::pps() const {
    return model::decodeValue(game->pointsPerSecond);
}

std::string GameFixture::screenshot(const std::string& name) {
    const std::string path = std::string(KZ_TEST_BINARY_DIR) + "/screenshots/" + name + ".png";
    std::filesystem::create_directories(std::string(KZ_TEST_BINARY_DIR) + "/screenshots");
    platform->savePng(path);
    return path;
}

}  // namespace testing_support
