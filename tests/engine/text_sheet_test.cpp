// The texts' shared sheet: places never overlap (borders included), a freed place is taken again,
// and a text that finds no room is refused rather than drawn over another.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/sdl/picture_sheet.h"
#include "engine/sdl/text_sheet.h"

namespace engine {
namespace {

// Gives each test a 256 x 128 sheet on a software renderer, and owns the text surfaces so that a
// test need not free them.
class TextSheetTest : public testing::Test {
  protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        sheet = std::make_unique<TextSheet>(std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture));
    }
    // The order matters: the sheet's texture is destroyed through its shared pointer, which must
    // happen while the renderer still exists, and the renderer draws into target, so target goes
    // last.
    void TearDown() override {
        for (SDL_Surface* s : texts) SDL_FreeSurface(s);
        sheet.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Surface* text(int w, int h) {
        texts.push_back(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        return texts.back();
    }
    static SDL_Rect bordered(const SDL_Rect& r) {
        return {r.x - sheetBorder, r.y - sheetBorder, r.w + 2 * sheetBorder, r.h + 2 * sheetBorder};
    }
    // Rectangles that merely touch do not intersect: one at x 0, 10 wide, and one at x 10 share no
    // pixel.
    static bool overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

    static constexpr int width = 256, height = 128;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextSheet> sheet;
    std::vector<SDL_Surface*> texts;
};

TEST_F(TextSheetTest, PlacesNeverOverlapAndStayOnTheSheet) {
    std::vector<SDL_Rect> placed;
    // The 250 wide text fits the 256 wide sheet only if the border is at most 3 on each side.
    const int sizes[][2] = {{100, 20}, {40, 20}, {90, 18},  {30, 40},
                            {120, 10}, {60, 22}, {250, 12}, {10, 10}};
    for (const auto& s : sizes) {
        const auto at = sheet->place(text(s[0], s[1]));
        ASSERT_TRUE(at) << s[0] << " x " << s[1];
        EXPECT_EQ(at->w, s[0]);
        EXPECT_EQ(at->h, s[1]);
        const SDL_Rect b = bordered(*at);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, width);
        EXPECT_LE(b.y + b.h, height);
        for (const SDL_Rect& other : placed) EXPECT_FALSE(overlap(b, bordered(other)));
        placed.push_back(*at);
    }
}

TEST_F(TextSheetTest, AFreedPlaceIsTakenAgainAndAFullSheetRefuses) {
    // A balance drawn anew seven times a second for a long while: the sheet never runs out.
    std::optional<SDL_Rect> balance = sheet->place(text(120, 30));
    ASSERT_TRUE(balance);
    for (int i = 0; i < 1000; ++i) {
        // Widths run from 110 to 129, so a freed place seldom has the exact width wanted next. The
        // new text is placed before the old one is released, so both need room at once.
        const auto next = sheet->place(text(110 + i % 20, 30));
        ASSERT_TRUE(next) << i;
        sheet->release(*balance);
        balance = next;
        if (texts.size() > 8) {
            // The oldest surface belongs to a place released several turns ago. Erasing it from
            // the list keeps TearDown from freeing it twice.
            SDL_FreeSurface(texts.front());
            texts.erase(texts.begin());
        }
    }
    sheet->release(*balance);
    EXPECT_EQ(sheet->freeTexels(), width * height) << "every place given back and joined again";
    // Filled up, it refuses instead of drawing over a text.
    std::vector<SDL_Rect> placed;
    while (auto at = sheet->place(text(60, 20))) placed.push_back(*at);
    // Even with a border of 3 a place takes 66 x 26, and 3 across by 4 down makes 12.
    EXPECT_GE(placed.size(), 12u);
    EXPECT_FALSE(sheet->place(text(width, 5))) << "wider than the sheet with its border";
    sheet->release(placed[3]);
    EXPECT_TRUE(sheet->place(text(60, 20))) << "the freed place";
}

}  // namespace
}  // namespace engine
