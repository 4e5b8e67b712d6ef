// What the player owns: the owned-levels map `buildings`, structure name -> scrambled level.
#pragma once

#include <map>
#include <string>

#include "model/game_data.h"
#include "model/scrambled.h"

namespace model {

// Name -> scrambled whole level, 1 or more; a name without an entry is not owned. Names outside
// the catalogue are kept (and saved again) but nothing reads them.
using Buildings = std::map<std::string, Scrambled>;  // the owned-levels map

bool ownsStructure(const Buildings& buildings, const std::string& name);     // has an entry for name
double structureLevel(const Buildings& buildings, const std::string& name);  // plain level; 0 if not owned
void setStructureLevel(Buildings& buildings, const std::string& name, double level);  // store it scrambled
void raiseStructureLevel(Buildings& buildings, const std::string& name);  // one level more (not owned: 1)

// The level bound: an owned entry may be bought again only while level + 1 < maxLvl; one not owned
// always once; a setting never.
bool canBuyAnotherLevel(const gameData::Structure& entry, bool owned, double level);  // may buy a level

}  // namespace model
