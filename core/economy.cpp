#include "core/economy.h"

#include "core/game.h"
#include "model/points_per_second.h"
#include "model/scrambled.h"

namespace core {
namespace {

// The one way in: every amount that reaches the balance passes here.
void credit(Game& game, double amount) {
    game.points = model::addEncoded(game.points, amount);
}

}  // namespace

void addPoints(Game& game, double amount) {
    credit(game, amount);
    game.balanceChanged.notify();
}

void recalculatePPS(Game& game) {
    game.pointsPerSecond = model::computePPS(game.buildings);
    game.ppsChanged.notify();
}

model::Scrambled takeBalance(Game& game) {
    const model::Scrambled taken = game.points;
    game.points = model::encodeValue(0);
    return taken;
}

void giveBack(Game& game, model::Scrambled taken) {
    credit(game, model::decodeValue(taken));
}

}  // namespace core
