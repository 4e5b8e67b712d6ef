// What the player owns: the owned-levels map `buildings`, structure name -> scrambled level.
#pragma once

#include <map>
#include <string>

#include "model/game_data.h"

namespace model {

using Buildings = std::map<std::string, double>;  // name -> scrambled whole level (1 or more); absent = not owned

bool ownsStructure(const Buildings& buildings, const std::string& name);     // whether the map has an entry for name
double structureLevel(const Buildings& buildings, const std::string& name);  // decoded plain level; 0 when not owned
void setStructureLevel(Buildings& buildings, const std::string& name, double level);  // store level scrambled, adding the entry
void raiseStructureLevel(Buildings& buildings, const std::string& name);     // one level more (a first level when not owned)

bool canBuyAnotherLevel(const gameData::Structure& entry, bool owned, double level);  // the maxLvl rule: owned ones stop at maxLvl - 1

}  // namespace model
