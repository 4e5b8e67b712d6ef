// The whole-game fixture of the scene tests, built into this program too.
#include "../scenes/game_fixture_support.cpp"
