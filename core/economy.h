// The game's economy: the ways the balance and the points per second change. addPoints notifies the
// context's `balanceChanged` and recalculatePPS its `ppsChanged`, so that whoever shows them (the
// game scene's header labels) redraws.
#pragma once

#include "model/scrambled.h"

namespace core {

struct Game;

void addPoints(Game& game, double amount);  // the only way an amount reaches the balance
void recalculatePPS(Game& game);            // from the holdings

// The partner transfer's take and give-back. Neither notifies `balanceChanged`: the balance label keeps
// showing the old balance until the next addPoints, as the transfer has always left it.
model::Scrambled takeBalance(Game& game);           // the whole balance out; balance 0
void giveBack(Game& game, model::Scrambled taken);  // a taken amount back, on top of the balance now

}  // namespace core
