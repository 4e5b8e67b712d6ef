/*
 * Walks a SceneManager through two logging scenes and checks the order in which they are built,
 * entered and left. Each scene appends its lifecycle calls to one list shared by the namespace,
 * which is cleared before the walk because it outlives a test. The walk also checks which view is
 * visible and how the views are stacked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_platform.h"

namespace engine {
namespace {

std::vector<std::string> events;

class LoggingScene : public Scene {
  public:
    explicit LoggingScene(std::string name) : name_(std::move(name)) {}
    void create(Group& view) override {
        events.push_back(name_ + ".create");
        view.insert(std::make_shared<Rect>());
        view_ = &view;
    }
    void enter() override { events.push_back(name_ + ".enter"); }
    void exit() override { events.push_back(name_ + ".exit"); }
    // Null until create has run, so the test reads it only after going to the scene.
    Group* view_ = nullptr;

  private:
    std::string name_;
};

TEST(Scenes, CreateOnceEnterEachTimeAndHideTheOldView) {
    events.clear();
    TestPlatform hp;
    SceneManager& s = hp.scenes();
    int made = 0;
    s.registerScene("loadMainMenu", [&] {
        ++made;
        return std::make_unique<LoggingScene>("load");
    });
    s.registerScene("mainGame", [] { return std::make_unique<LoggingScene>("main"); });
    EXPECT_EQ(s.find("loadMainMenu"), nullptr);
    // An unregistered name changes nothing: the current name stays empty.
    s.gotoScene("nowhere");
    EXPECT_EQ(s.currentName(), "");
    s.gotoScene("loadMainMenu");
    auto* load = static_cast<LoggingScene*>(s.find("loadMainMenu"));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->view_->parent(), &hp.display().sceneLayer());
    s.gotoScene("mainGame");
    auto* main = static_cast<LoggingScene*>(s.find("mainGame"));
    EXPECT_FALSE(load->view_->visible);
    EXPECT_TRUE(main->view_->visible);
    s.gotoScene("mainGame");  // already there: nothing happens
    s.gotoScene("loadMainMenu");
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(load->view_->visible);
    EXPECT_FALSE(main->view_->visible);
    // The view shown again must be the layer's last child, although the other scene's view joined
    // later.
    EXPECT_EQ(hp.display().sceneLayer().children().back().get(), load->view_);
    EXPECT_EQ(events, (std::vector<std::string>{"load.create", "load.enter", "load.exit", "main.create",
                                                "main.enter", "main.exit", "load.enter"}));
    EXPECT_EQ(s.currentName(), "loadMainMenu");
}

}  // namespace
}  // namespace engine
