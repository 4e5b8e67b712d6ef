// The game scene's fixed face: background, flash layer, back-light, header bar and labels, and the
// big star; the stacking order and the per-frame turning of the star.
#pragma once

namespace app {
struct Game;
}

namespace scenes {

void buildLayout(app::Game& game);     // every fixed element with its place and fade, then the star
void buildBigStar(app::Game& game);    // replaces the big star by the picture of the "Star" level
void raiseOverlays(app::Game& game);   // puts the fixed elements back above the falling stars
void setBonus(app::Game& game);        // the bonus factor label, "20X"
void startTurning(app::Game& game);    // star and back-light turn half a degree a frame, opposite ways

inline constexpr const char* versionText = "V.1.1.6";
inline constexpr const char* headerFont = "CF Samurai Bob";

}  // namespace scenes
