// The shop as a player uses it: bottom icons, bands, the info window, purchases and their dialogs.
#include <gtest/gtest.h>

#include "core/economy.h"
#include "engine/sdl/sdl_renderer.h"
#include "model/holdings.h"
#include "model/number_format.h"
#include "model/prices.h"
#include "model/scrambled.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/shop.h"
#include "scenes/mainGame/shop_rows.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Plays the shop on the default screen through taps at content coordinates, then compares the
// scene state, the holdings and the texts shown. Time moves only through advance(), so a test must
// let a slide finish before it taps something at its resting place, or read the current position
// of what it taps.
class ShopTest : public GameFixture {
  protected:
    void SetUp() override {
        startGame();
        advance(600);  // the bar has slid in
    }
    // Asks the scene's list afresh at each call, since opening a band, sending the list down or
    // buying changes the rows.
    const std::vector<toolkit::ListRow>& rows() { return sceneState().myList->rows(); }
    // Taps the middle of a row's text area, 1-based, as it stands on screen now.
    void tapRow(int row) {
        // The position is counted from the list's top edge: row 1 is tapped half a row height
        // below it, row 2 one and a half. The scroll offset plays no part, so in a scrolled list
        // the tap hits whatever row stands at that place.
        const auto& list = sceneState().myList->view();
        platform->tap(list->x + 150, list->y + (row - 0.5) * scenes::listRowHeight);
    }
    // Writes the encoded balance straight into the game, without saving it or touching the label;
    // the purchase that follows does both.
    void setBalance(double plain) { game->points = model::encodeValue(plain); }
    // Looks at the direct children of the row only, and rfind with position 0 accepts the words
    // only at the start of a text.
    bool rowHasPriceLine(const toolkit::ListRow& row) {
        for (const auto& c : row.content->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->text().rfind("Price: ", 0) == 0)
                return true;
        return false;
    }
};

TEST_F(ShopTest, BarSlidesInToItsRestingPlace) {
    // The content is 480 high, so a list at 480 lies just below the bottom edge, out of sight
    // until an icon brings it up.
    EXPECT_DOUBLE_EQ(sceneState().bottomMenu->view()->y, 420);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 480);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->x, -3);
}

TEST_F(ShopTest, IconsShowTheirBands) {
    struct Case {
        int icon;
        std::size_t rows;
        int first;
        bool purchasable;
    };
    // The bands follow one another in the data: 11 rows from index 1 end before 12, and 12 rows
    // from there end before 24, where the settings begin.
    for (const Case c : {Case{2, 11, 1, true}, Case{3, 12, 12, true}, Case{4, 6, 24, false}}) {
        openBand(c.icon);
        ASSERT_EQ(rows().size(), c.rows) << c.icon;
        EXPECT_EQ(rows().front().dataIndex, c.first);
        for (const auto& row : rows()) {
            EXPECT_EQ(row.iconR, c.purchasable ? 14 : 0);
            EXPECT_EQ(rowHasPriceLine(row), c.purchasable);
        }
    }
}

TEST_F(ShopTest, ListSlidesUnderTheHeaderAfterTheDelayAndIconOneSendsItDown) {
    platform->tap(120, 450);  // icon 2
    // After 240 ms the list has not moved yet; 320 ms later it is at rest. Bar and list both
    // travel 375 points, 420 to 45 and 480 to 105, so the list's top stays 60 below the bar's.
    advance(240);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 480);
    advance(320);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 105);
    EXPECT_DOUBLE_EQ(sceneState().bottomMenu->view()->y, 45);
    EXPECT_EQ(sceneState().currentTab, 2);
    // An icon is tapped 30 points below the bar's top: at 450 while the bar rests at 420, at 75
    // once it stands at 45.
    platform->tap(40, 75);  // icon 1, where the bar now is
    advance(350);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 480);
    EXPECT_DOUBLE_EQ(sceneState().bottomMenu->view()->y, 420);
    EXPECT_TRUE(rows().empty());
}

TEST_F(ShopTest, QuickPressesEndOnTheLastPressedIcon) {
    openBand(2);
    platform->tap(40, 75);  // icon 1: the list starts down...
    advance(100);
    // The bar is still moving here, so the tap takes its height from the view; a fixed 75 or 450
    // could miss the icon.
    platform->tap(200,
                  sceneState().bottomMenu->view()->y + 30);  // ...icon 3 before it got there
    advance(700);
    EXPECT_EQ(sceneState().currentTab, 3);
    EXPECT_EQ(rows().size(), 12u);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 105);

    // At 100 ms the slide up is still waiting for its delay. The later press of icon 1 must win
    // over it, or the list would come up with rows after the tab has gone back to 1.
    platform->tap(120, 75);  // icon 2, then icon 1 before the list slides up
    advance(100);
    platform->tap(40, sceneState().bottomMenu->view()->y + 30);
    advance(700);
    EXPECT_EQ(sceneState().currentTab, 1);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 480);
    EXPECT_TRUE(rows().empty());
}

TEST_F(ShopTest, PriceLineOfStudentBeforeAndAfterBuying) {
    openBand(2);
    EXPECT_TRUE(textShown("Price: 15, Owned: 0"));
    // Exactly the price: a balance equal to it is enough, and 15 - 15 leaves the "0.00" checked
    // below. The next Student then costs 15 * 1.3 = 19.5.
    setBalance(15);
    tapRow(1);
    EXPECT_TRUE(textShown("Are you sure you would like to buy this item for 15 points?"));
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_EQ(sceneState().pointsLabel->text(), "0.00");
    EXPECT_EQ(model::structureLevel(game->buildings, "Student"), 1);
    EXPECT_EQ(sceneState().ppsLabel->text(), "2 PPS");
    EXPECT_TRUE(textShown("Price: 19.5, Owned: 1"));
    // The purchase is saved: the store holds the balance and the level after it.
    EXPECT_EQ(game->store->get("pointsX"), game->points.stored());
    // The levels are saved as a string of JSON, which is parsed before comparing so that its
    // spacing does not matter. The whole object is compared, so a building that is not owned must
    // not appear in it, and the level stands there in its encoded form.
    const auto saved = game->store->get("buildings5");
    ASSERT_TRUE(saved && saved->is_string());
    EXPECT_EQ(nlohmann::json::parse(saved->get<std::string>()),
              (nlohmann::json{{"Student", game->buildings.at("Student").stored()}}));
}

// A purchase shows the progress matters: the device is asked to keep the saved state (a browser's
// persistent storage), not before; its advice to use the home screen is shown as an alert.
TEST_F(ShopTest, APurchaseAsksTheDeviceToKeepTheSavedState) {
    auto& device = platform->headlessDevice();
    openBand(2);
    setBalance(100);
    tapRow(1);
    // The same row is refused first and bought afterwards, which shows that the request hangs on
    // the purchase and not on the dialog being opened.
    ASSERT_TRUE(tapText("No"));
    EXPECT_EQ(device.keepSavedStateAsked, 0);
    tapRow(1);
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_EQ(device.keepSavedStateAsked, 1);
    EXPECT_EQ(lastAlert(), "") << "nothing is said until the device advises";
    // The device holds the advice as a callback. The test calls it in the device's place, after
    // making sure that the purchase has set one.
    ASSERT_TRUE(device.keepAdvice);
    device.keepAdvice();
    EXPECT_EQ(lastAlert().rfind("Keep your progress: Add Kenzuli to your Home Screen", 0), 0u) << lastAlert();
}

TEST_F(ShopTest, NoChangesNothing) {
    openBand(2);
    setBalance(100);
    tapRow(1);
    ASSERT_TRUE(tapText("No"));
    EXPECT_DOUBLE_EQ(balance(), 100);
    EXPECT_FALSE(model::ownsStructure(game->buildings, "Student"));
    EXPECT_FALSE(platform->ui().modalOpen());
}

TEST_F(ShopTest, NotEnoughPointsComesBeforeTheLevelBound) {
    openBand(3);  // "Star" is the second flask row, bound at level 5
    // The level is set after the band was opened, so the row on screen was built for level 0; the
    // dialog must go by the holdings at the moment of the tap.
    model::setStructureLevel(game->buildings, "Star", 5);
    // With 1 point and level 5 both refusals apply, and the one about points must be shown. The
    // second tap, with 1e9 points, leaves only the level bound to refuse it.
    setBalance(1);
    tapRow(2);
    EXPECT_TRUE(textShown("Not Enough Points"));
    // rows() counts from 0 and tapRow from 1, so rows()[1] is the row tapped as 2. The price is
    // read at level 5, as the dialog reads it.
    const double price = model::structurePrice(game->buildings, rows()[1].dataIndex);
    EXPECT_TRUE(
        textShown("You need " + model::formatGeneral(price) + " points to buy this. Come back later."));
    ASSERT_TRUE(tapText("Okay"));
    setBalance(1e9);
    tapRow(2);
    EXPECT_TRUE(textShown("No Upgrades Available"));
    EXPECT_TRUE(textShown("You can not upgrade this further. Come back later."));
    ASSERT_TRUE(tapText("Okay"));
    EXPECT_EQ(model::structureLevel(game->buildings, "Star"), 5);
}

TEST_F(ShopTest, BuyingStarRebuildsTheBigStarAndOthersDoNot) {
    openBand(3);
    setBalance(1e6);
    // A copy of the pointer, so that the old star can still be asked whether it was removed once
    // the scene holds another.
    auto star = sceneState().bigStar;
    tapRow(2);  // "Star"
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_TRUE(star->isRemoved());
    EXPECT_EQ(sceneState().bigStar->path, "graphics/stars/star2_big.png");
    star = sceneState().bigStar;
    advance(200);  // the new star lies above the list until the next tick raises the overlays
    tapRow(1);     // "Sharp Kunai"
    ASSERT_TRUE(tapText("Yes"));
    // Compares the object itself and not its picture: a rebuild that ended in the same picture
    // would fail here too.
    EXPECT_EQ(sceneState().bigStar, star);
}

TEST_F(ShopTest, AfterAPurchaseTheListShowsTheSameBandFromItsFirstRow) {
    openBand(2);
    setBalance(1e9);
    const auto& list = sceneState().myList->view();
    // Drags 250 points upwards. The band's 11 rows of 67 make 737 points, more than the 373
    // between the list's top at 105 and its end at 478, so there is room to scroll.
    platform->drag(160, list->y + 300, 160, list->y + 50, 10);
    EXPECT_GT(sceneState().myList->scrollOffset(), 0);
    // The third place on screen, which in the scrolled list need not be the third row. The balance
    // of 1e9 is there so that the price of the row hit does not matter.
    tapRow(3);
    ASSERT_TRUE(tapText("Yes"));
    EXPECT_EQ(sceneState().myList->scrollOffset(), 0);
    EXPECT_EQ(rows().size(), 11u);
    EXPECT_EQ(rows().front().dataIndex, 1);
}

TEST_F(ShopTest, StatsLines) {
    namespace gd = model::gameData;
    // The three forms for a building: a bonus for all, a bonus for one named building, and no
    // bonus, where the line ends after the base price.
    EXPECT_EQ(scenes::statsLine(gd::structureAt(2)),
              "Base PPS: 0.5, Base price: 100, increase PPS of all by 1%");
    EXPECT_EQ(scenes::statsLine(gd::structureAt(3)),
              "Base PPS: 1, Base price: 400, increase PPS of Student by 2%");
    EXPECT_EQ(scenes::statsLine(gd::structureAt(1)), "Base PPS: 0.1, Base price: 15");

    // The upgrade kinds, with and without a second effect; only a "buildingBase" one counts.
    auto upgrade = [](gd::StructureKind kind, std::optional<gd::SecondEffect> second) {
        gd::Structure entry;
        entry.type = kind;
        entry.strength = 0.05;
        entry.base = 2500;
        // The building an upgrade works on is left out of its line; only the one in the second
        // effect is named.
        entry.building = "Ninja";
        entry.secondEffect = std::move(second);
        return entry;
    };
    using K = gd::StructureKind;
    // The two differ in their kind alone, so a different line can come only from that.
    const gd::SecondEffect boost{"buildingBase", 0.03, "Chef"}, other{"clickBase", 0.03, "Chef"};
    struct Case {
        gd::Structure entry;
        std::string line;
    };
    // The line has two independent parts. Its own figures appear for a buildingBase upgrade, with
    // 0.05 shown as +5%, and the bonus for a "buildingBase" second effect. A clickBase upgrade
    // with such a bonus therefore has only the second part, with its leading comma.
    const Case cases[] = {
        {upgrade(K::buildingBase, std::nullopt), "Base effect: +5%, Base price: 2500"},
        {upgrade(K::buildingBase, boost), "Base effect: +5%, Base price: 2500, increase PPS of Chef by 3%"},
        {upgrade(K::buildingBase, other), "Base effect: +5%, Base price: 2500"},
        {upgrade(K::clickBase, std::nullopt), ""},
        {upgrade(K::clickBase, boost), ", increase PPS of Chef by 3%"},
        {upgrade(K::clickBase, other), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(scenes::statsLine(c.entry), c.line) << c.line;
}

TEST_F(ShopTest, NoStatsLineStartsWithASeparator) {
    // A bonus for others on an entry whose own figures the window does not show would read ", increase ...".
    namespace gd = model::gameData;
    // Entries count from 1 up to and including structureCount(). The comma case built by hand in
    // the test above must not occur in the real data.
    for (int index = 1; index <= gd::structureCount(); ++index) {
        const std::string line = scenes::statsLine(gd::structureAt(index));
        EXPECT_NE(line.rfind(", ", 0), 0u) << gd::structureAt(index).name << ": " << line;
    }
}

TEST_F(ShopTest, InfoIconOpensTheWindowOfTheEntry) {
    openBand(2);
    const auto& list = sceneState().myList->view();
    // A marker is set so that its survival can be seen: a tap on a settings row clears it, opening
    // the info window must not.
    game->runningOffline = model::encodeValue(1000);
    const auto sounds = platform->recordingAudio().played.size();
    // With the list at x -3 this is 301 across, and 100.5 down from its top, the middle of the
    // second 67-point row.
    platform->tap(list->x + 326 - 22, list->y + 67 * 1.5);  // the info icon of "Chef"
    ASSERT_TRUE(sceneState().infoWindow && sceneState().infoWindow->isOpen());
    EXPECT_EQ(platform->recordingAudio().played.size(), sounds);  // no tap sound, marker kept
    EXPECT_EQ(game->runningOffline, model::encodeValue(1000));
    EXPECT_TRUE(textShown("Chef"));
    EXPECT_TRUE(textShown("Base PPS: 0.5, Base price: 100, increase PPS of all by 1%"));
    screenshot("info_window_chef");
}

TEST_F(ShopTest, WhileADialogIsOpenNothingBelowReactsButTheTickGoesOn) {
    openBand(2);
    setBalance(15);
    tapRow(1);
    ASSERT_TRUE(platform->ui().modalOpen());
    // Both values are taken with the dialog already open, so the tap that opened it does not
    // count.
    const long long ticks = sceneState().tickCount;
    const double lastTap = sceneState().lastTapTime;
    platform->tap(160, 460);  // where the star would be tapped through... nothing below hears it
    platform->tap(40, 75);    // the bottom bar's star icon
    advance(1000);
    EXPECT_GT(sceneState().tickCount, ticks);
    EXPECT_EQ(sceneState().lastTapTime, lastTap);
    EXPECT_EQ(sceneState().currentTab, 2);
    screenshot("purchase_dialog");
}

TEST_F(ShopTest, BarRepairMovesABarStillAtItsStartingPlace) {
    // Puts the bar back where it waits before sliding in, as if the slide had never run.
    sceneState().bottomMenu->view()->y = 480;
    advance(200);
    EXPECT_DOUBLE_EQ(sceneState().bottomMenu->view()->y, 420);
}

TEST_F(ShopTest, ScreenshotsOfEachBand) {
    for (int icon : {2, 3, 4}) {
        SCOPED_TRACE(icon);
        openBand(icon);
        EXPECT_TRUE(std::filesystem::exists(screenshot("band_" + std::to_string(icon))));
        // The frame shows the band's first row: its name in dark letters on the light row.
        const auto& first = model::gameData::structureAt(rows().front().dataIndex).name;
        // Stays empty if no direct child of the row has the entry's name as its text, and the
        // assertion then stops the test before the pointer is used.
        std::shared_ptr<engine::Text> name;
        for (const auto& c : rows().front().content->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->text() == first) name = t;
        ASSERT_TRUE(name);
        // The two opposite corners of the text, turned into content coordinates, bound the pixels
        // counted below.
        const auto a = name->localToContent({0, 0});
        const auto b = name->localToContent({name->width(), name->height()});
        ASSERT_GT(a.y, 100);  // the list has slid up under the header
        int dark = 0, light = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) {
                const auto p = platform->pixel(x, y);
                // Each comparison adds 0 or 1. Pixels between the limits, such as the smoothed
                // edges of letters, count as neither, and the light row must outweigh the letters.
                dark += p.r < 90 && p.g < 90 && p.b < 90;
                light += p.r > 170 && p.g > 170 && p.b > 170;
            }
        EXPECT_GT(dark, 20) << first;
        EXPECT_GT(light, dark) << first;
    }
}

}  // namespace

namespace {

// Has no SetUp that starts the game, because each test first chooses its screen. The helpers
// search the display tree and turn anchored positions into edges, so that the layout can be
// compared with the display's metrics.
class TallScreenShopTest : public testing_support::GameFixture {
  protected:
    // Searches depth first: a child's own name is checked before its descendants, and those before
    // the next sibling. The group passed in is not itself considered; nullptr means that no
    // descendant has the name.
    static std::shared_ptr<engine::DisplayObject> named(const engine::Group& group, const std::string& name) {
        for (const auto& c : group.children()) {
            if (c->name == name) return c;
            if (auto g = std::dynamic_pointer_cast<engine::Group>(c))
                if (auto found = named(*g, name)) return found;
        }
        return nullptr;
    }
    // Collects the direct children of one type in the order they were added to the group, without
    // going into nested groups. The tests rely on that order to tell the background from the
    // picture and the texts from one another.
    template <class T>
    static std::vector<std::shared_ptr<T>> all(const engine::Group& group) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& c : group.children())
            if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(t);
        return found;
    }
    // An object's x is where its anchor lies, so the anchor's share of the scaled width is taken
    // off. One 340 wide, anchored at 0.5 and placed at 150, begins at 150 - 170 = -20.
    static double left(const engine::DisplayObject& o) { return o.x - o.anchorX * o.scaledWidth(); }
    static double top(const engine::DisplayObject& o) { return o.y - o.anchorY * o.scaledHeight(); }
};

TEST_F(TallScreenShopTest, RowsAndTheInfoWindowKeepToTheVisibleEdges) {
    namespace gd = model::gameData;
    using Case = Screen;
    // The whole content, and a tall phone that cuts the sides.
    for (const Case c : {Case{320, 480, "Desktop"}, Case{640, 1136, "iPhone"}}) {
        SCOPED_TRACE(c.model);
        startGameOn(c);
        const auto& m = platform->display().metrics();
        // Only the phone cuts the sides: 1136 / 480 gives about 2.37 pixels a point, so 640 pixels
        // show about 270.4 of the 320 points and originX is about 24.8.
        EXPECT_EQ(m.originX > 0, c.width == 640);

        for (const char* entryName : {"Chef", "Assassin"}) {
            SCOPED_TRACE(entryName);
            const int index = *gd::positionOf(entryName);
            const auto& entry = gd::structureAt(index);
            // The row is built directly, so no band has to be opened or slid in; its coordinates
            // are those inside the row.
            const auto row = scenes::buildListRow(scene(), index);
            const auto images = all<engine::Image>(*row.content);
            ASSERT_EQ(images.size(), 2u);
            const auto& background = *images.front();
            EXPECT_EQ(background.path, "graphics/list-element.png");
            EXPECT_EQ(background.width(), 340);
            EXPECT_EQ(background.height(), 67);
            EXPECT_DOUBLE_EQ(left(background), -20);
            EXPECT_DOUBLE_EQ(top(background), 0);
            const auto& picture = *images.back();
            EXPECT_EQ(picture.path, entry.picture.forLevel(0));
            EXPECT_EQ(picture.width(), entry.picDim.width);
            EXPECT_EQ(picture.height(), entry.picDim.height);
            EXPECT_EQ(picture.anchorX, entry.xAnchor);
            EXPECT_EQ(picture.anchorY, 0.5);
            // From the visible left edge, as the texts are: the two keep apart on every shape.
            EXPECT_DOUBLE_EQ(picture.x, 30 + m.originX);
            EXPECT_DOUBLE_EQ(picture.y, 33);

            const auto texts = all<engine::Text>(*row.content);
            ASSERT_EQ(texts.size(), 3u);
            struct Line {
                std::string text;
                double size, top, wrap;
            };
            // The description starts at 75 + originX and wraps after 220 - originX, so its right
            // limit stays at 295 whatever is cut. On the phone that is just inside the visible
            // edge at about 295.2. A wrap width of 0 stands for the lines that are not wrapped.
            const Line lines[] = {{entry.name, 15, 10, 0},
                                  {entry.description, 10, 30, 220 - m.originX},
                                  {"Price: " + model::formatGeneral(entry.base) + ", Owned: 0", 10, 45, 0}};
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(texts[i]->text(), lines[i].text);
                EXPECT_EQ(texts[i]->style().size, lines[i].size) << lines[i].text;
                EXPECT_EQ(texts[i]->style().wrapWidth, lines[i].wrap) << lines[i].text;
                EXPECT_DOUBLE_EQ(left(*texts[i]), 75 + m.originX) << lines[i].text;
                EXPECT_DOUBLE_EQ(top(*texts[i]), lines[i].top) << lines[i].text;
            }
        }

        // The info window stands 10 points inside every visible edge and shows the big picture of the
        // level owned now.
        const int dojo = *gd::positionOf("Dojo");
        model::setStructureLevel(game->buildings, "Dojo", 2);
        scenes::openInfoWindow(scene(), dojo);
        const auto& window = sceneState().infoWindow;
        ASSERT_TRUE(window && window->isOpen());
        const auto frame = named(*window->view(), "frame");
        ASSERT_TRUE(frame);
        const auto corner = frame->localToContent({0, 0});
        EXPECT_NEAR(corner.x, 10 + m.originX, 1e-9);
        EXPECT_NEAR(corner.y, 10 + m.originY, 1e-9);
        EXPECT_NEAR(frame->width(), m.visibleWidth - 20, 1e-9);
        EXPECT_NEAR(frame->height(), m.visibleHeight - 20, 1e-9);
        const auto pictures = all<engine::Image>(window->content());
        ASSERT_EQ(pictures.size(), 1u);
        const auto& big = gd::structureAt(dojo);
        // The big pictures are indexed by level from 0, so level 2 takes the third file.
        EXPECT_EQ(pictures.front()->path, big.pictureBig.files.at(2));
        EXPECT_EQ(pictures.front()->width(), big.picDimBig.width);
        EXPECT_EQ(pictures.front()->height(), big.picDimBig.height);
        EXPECT_DOUBLE_EQ(pictures.front()->x, window->innerSize().width / 2);
        EXPECT_DOUBLE_EQ(pictures.front()->y, window->innerSize().height / 2);
        // The window is closed before the next pass starts another game on another screen.
        window->close();
    }
}

TEST_F(TallScreenShopTest, BarAndListKeepToTheVisibleEdgesOnAScreenOfOtherProportions) {
    testing_support::GameOptions o;
    o.pixelWidth = 768;  // a tablet: the content is cut at the top and the bottom
    o.pixelHeight = 1024;
    startGame(o);
    advance(600);
    const auto& m = platform->display().metrics();
    // At 768 / 320 = 2.4 pixels a point, 1024 pixels show about 426.7 of the 480 points, so about
    // 26.7 are cut at the top and as much at the bottom. The check makes sure that the sums below
    // are not compared with an origin of 0.
    ASSERT_GT(m.originY, 0);
    EXPECT_NEAR(sceneState().bottomMenu->view()->y, 420 - m.originY, 1e-9);
    EXPECT_NEAR(sceneState().bottomMenu->view()->x, m.originX, 1e-9);
    EXPECT_NEAR(sceneState().pointsLabel->y, 18 + m.originY, 1e-9);
    openBand(2);
    // Just under the header, which the cut moved down; the list reaches 2 points short of the
    // visible bottom edge, as it does on the 2:3 screen.
    EXPECT_DOUBLE_EQ(sceneState().bottomMenu->view()->y, 45 + m.originY);
    EXPECT_DOUBLE_EQ(sceneState().myList->view()->y, 105 + m.originY);
    const auto& list = *sceneState().myList->view();
    // The height of the list's first child is taken as that of the visible list: it must end at
    // 478 - 26.7, about 451.3.
    EXPECT_NEAR(list.y + list.children().front()->height(), 478 - m.originY, 1e-9);
    screenshot("tablet_band_2");
    openBand(1);
    // Sent down, the list needs to go only as far as the visible bottom edge, about 453.3 here, to
    // be out of sight.
    EXPECT_NEAR(sceneState().myList->view()->y, 480 - m.originY, 1e-9);
}

}  // namespace
