#include "../scenes/game_fixture_support.cpp"
