#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_platform.h"

namespace engine {
namespace {

class DisplayTest : public testing::Test {
  protected:
    TestPlatform hp;
    Display& d = hp.display();
    Group& scene = d.sceneLayer();
};

TEST_F(DisplayTest, RotatedObjectHitTestsItsTurnedBox) {
    auto r = d.newRect(scene, 100, 20);
    r->x = 160, r->y = 240;
    EXPECT_TRUE(r->containsContentPoint({205, 240}));   // along the long side
    EXPECT_FALSE(r->containsContentPoint({160, 285}));  // below the short side
    r->rotation = 90;                                   // now 20 wide and 100 tall
    EXPECT_FALSE(r->containsContentPoint({205, 240}));
    EXPECT_TRUE(r->containsContentPoint({160, 285}));
    r->rotation = 45;
    EXPECT_TRUE(r->containsContentPoint({160 + 30, 240 + 30}));
    EXPECT_FALSE(r->containsContentPoint({160 + 30, 240 - 30}));
}

TEST_F(DisplayTest, TransformsComposeThroughGroups) {
    auto g = d.newGroup(scene);
    g->x = 100, g->y = 50, g->rotation = 90, g->xScale = g->yScale = 2;
    auto r = d.newRect(*g, 10, 10);
    r->anchorX = 0, r->anchorY = 0;
    r->x = 5, r->y = 0;
    // Local (0,0) of the rect: group point (5,0) -> scaled (10,0) -> turned clockwise (0,10) -> moved.
    const Point p = r->localToContent({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 60, 1e-9);
    const Point back = r->contentToLocal({100, 60});
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // The rect's far corner (10,10) -> group (15,10) -> (30,20) -> (-20,30).
    const Point far = r->localToContent({10, 10});
    EXPECT_NEAR(far.x, 80, 1e-9);
    EXPECT_NEAR(far.y, 80, 1e-9);
    EXPECT_TRUE(r->containsContentPoint({90, 70}));
    EXPECT_FALSE(r->containsContentPoint({105, 70}));
}

TEST_F(DisplayTest, EdgePlacementKeepsTheAnchor) {
    auto r = d.newRect(scene, 40, 20);
    r->xScale = 2;
    r->setLeft(10);
    EXPECT_DOUBLE_EQ(r->x, 50);  // centre anchor: half of 80 to the right of the edge
    r->anchorX = 1;
    r->setLeft(10);
    EXPECT_DOUBLE_EQ(r->x, 90);
    r->setRight(310);
    EXPECT_DOUBLE_EQ(r->x, 310);
    r->anchorX = 0;
    r->setRight(310);
    EXPECT_DOUBLE_EQ(r->x, 230);
    r->setTop(5);
    EXPECT_DOUBLE_EQ(r->y, 15);
    r->anchorY = 0;
    r->setCenterY(35);
    EXPECT_DOUBLE_EQ(r->y, 25);
    EXPECT_DOUBLE_EQ(r->anchorX, 0);  // placement never moves the anchor itself
}

TEST_F(DisplayTest, GroupBoundsFollowChildren) {
    auto g = d.newGroup(scene);
    EXPECT_EQ(g->width(), 0);
    auto a = d.newRect(*g, 10, 10);
    a->x = 0, a->y = 0;  // centred: -5..5
    auto b = d.newRect(*g, 20, 10);
    b->x = 100, b->y = 50;  // 90..110, 45..55
    EXPECT_DOUBLE_EQ(g->width(), 115);
    EXPECT_DOUBLE_EQ(g->height(), 60);
    g->x = 20;
    g->setLeft(0);
    EXPECT_DOUBLE_EQ(g->x, 5);  // the group's left edge is its leftmost child's
    EXPECT_TRUE(g->containsContentPoint({105, 50}));
    EXPECT_FALSE(g->containsContentPoint({50, 20}));  // inside the bounds, outside every child
}

TEST_F(DisplayTest, StackingOrder) {
    auto a = d.newRect(scene, 1, 1), b = d.newRect(scene, 1, 1), c = d.newRect(scene, 1, 1);
    a->toFront();
    EXPECT_EQ(scene.children().back(), a);
    scene.insert(0, c);
    EXPECT_EQ(scene.indexOf(c.get()), 0u);
    EXPECT_EQ(scene.indexOf(b.get()), 1u);
    b->removeSelf();
    EXPECT_TRUE(b->isRemoved());
    EXPECT_EQ(scene.indexOf(b.get()), scene.children().size());
    auto other = d.newGroup(d.overlayLayer());
    other->insert(a);  // moving to another group takes it out of the first
    EXPECT_EQ(a->parent(), other.get());
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children()[0], c);
}

}  // namespace
}  // namespace engine
