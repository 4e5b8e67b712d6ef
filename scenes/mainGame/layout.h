// The game scene's fixed face: background, flash layer, back-light, header bar and labels, and the
// big star; the stacking order and the turning of the star.
#pragma once
#include <string>
#include <vector>

namespace core {
struct Game;
}

namespace scenes {

class MainGame;

void buildLayout(MainGame& scene);    // every fixed element with its place and fade, then the star
void placeHeader(MainGame& scene);    // the bar and the header labels against the visible edges
void buildBigStar(MainGame& scene);   // replaces the big star by the picture of the "Star" level
void raiseOverlays(MainGame& scene);  // puts the fixed elements back above the falling stars
void setBonus(MainGame& scene);       // the bonus factor label, "20X"
// Star and back-light turn opposite ways at turnDegreesPerSecond, by the time each frame finds
// passed: the same look at any frame rate.
void startTurning(MainGame& scene);
// The large pictures the game scene opens with, which the loading scene decodes while its bar shows.
std::vector<std::string> openingPictures(core::Game& game);

inline constexpr double turnDegreesPerSecond = 30;  // half a degree a frame at 60 frames a second

inline constexpr const char* versionText = "V.1.1.6";
inline constexpr const char* headerFont = "CF Samurai Bob";

}  // namespace scenes
