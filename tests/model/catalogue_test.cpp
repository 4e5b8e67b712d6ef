// The catalogue's shape and the rules every entry must keep.
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using model::gameData::Structure;
using model::gameData::structureAt;
using model::gameData::structureCount;
using model::gameData::StructureKind;

// Entries refer to each other by name, so a misspelt reference shows up as a failed lookup here.
bool namesAnEntry(const std::string& name) {
    return model::gameData::positionOf(name).has_value();
}

// Positions count from 1. The purchasable entries fill 1 to 23 and the setting rows 24 to 29, so
// adding or moving an entry means changing these bounds too.
TEST(Catalogue, BandsAndSettingRows) {
    // Fatal, because the loops below read positions up to 29.
    ASSERT_EQ(structureCount(), 29);
    for (int i = 1; i <= 23; ++i) EXPECT_TRUE(structureAt(i).purchasable()) << i;
    const char* settings[] = {"Extra Points", "Audio", "Blinking", "Send Points", "Reset game", "Facebook"};
    for (int i = 24; i <= 29; ++i) {
        EXPECT_EQ(structureAt(i).type, StructureKind::setting);
        EXPECT_EQ(structureAt(i).name, settings[i - 24]);
    }
}

// The arrays `given`, `pictures` and `infos` run in parallel: index i in all three describes
// catalogue position i + 1. Keep them in the same order. Texts are compared character by
// character, so rewording one in the catalogue needs the same change here.
TEST(Catalogue, TheFiveGivenCharacters) {
    struct Given {
        const char* name;
        double effect;
        double base;
        const char* description;
    };
    const Given given[] = {
        {"Student", 0.1, 15, "COMPLETES MISSIONS FOR YOU"}, {"Chef", 0.5, 100, "COOKS FOOD FOR YOUR NINJAS"},
        {"Teacher", 1, 400, "TRAINS YOUR STUDENTS"},        {"Ninja", 2, 1600, "A REAL LIFE NINJA!?"},
        {"Assassin", 4, 6400, "MASTER OF SECRET MISSIONS"},
    };
    struct Pictures {
        const char* picture;
        double width, height;
        const char* pictureBig;
        double bigWidth, bigHeight;
    };
    const Pictures pictures[] = {
        {"graphics/characters/itemSamurai.png", 50, 59, "graphics/characters/itemSamuraiBig.png", 150, 177},
        {"graphics/characters/chef.png", 65, 59, "graphics/characters/chefBig.png", 150, 137},
        {"graphics/characters/teacher.png", 66, 54, "graphics/characters/teacherBig.png", 150, 123},
        {"graphics/characters/ninja.png", 61, 59, "graphics/characters/ninjaBig.png", 150, 145},
        {"graphics/characters/assassin.png", 98, 59, "graphics/characters/assassinBig.png", 200, 136},
    };
    const char* const infos[] = {
        "These lowest level of ninja perform risk-free missions and manual labour in order to earn you "
        "points.",
        "The chef will cook food for all your ninjas and improve their performance.",
        "Trains all your ninja students in the art of combat, thus improving their performance. Also perform "
        "medium level missions for you.",
        "A real ninja perform all kinds of missions for you, even high-ranked missions.",
        "Assasins are only called upon for the most dangerous of missions. This guy doesn't mess around, and "
        "will cut your throat in an instant.",
    };
    for (int i = 0; i < 5; ++i) {
        const Structure& e = structureAt(i + 1);
        SCOPED_TRACE(given[i].name);
        EXPECT_EQ(e.name, given[i].name);
        EXPECT_EQ(e.type, StructureKind::building);
        EXPECT_EQ(e.effect, given[i].effect);
        EXPECT_EQ(e.base, given[i].base);
        EXPECT_EQ(e.description, given[i].description);
        EXPECT_EQ(e.info, infos[i]);
        // These entries have one picture for all levels, so asking for level 0 is enough to get
        // it.
        EXPECT_FALSE(e.picture.perLevel);
        EXPECT_EQ(e.picture.forLevel(0), pictures[i].picture);
        EXPECT_EQ(e.picDim.width, pictures[i].width);
        EXPECT_EQ(e.picDim.height, pictures[i].height);
        EXPECT_FALSE(e.pictureBig.perLevel);
        EXPECT_EQ(e.pictureBig.forLevel(0), pictures[i].pictureBig);
        EXPECT_EQ(e.picDimBig.width, pictures[i].bigWidth);
        EXPECT_EQ(e.picDimBig.height, pictures[i].bigHeight);
        EXPECT_FALSE(e.maxLvl);
        // The Assassin, at index 4, is the one entry of the five with its x anchor off centre.
        EXPECT_EQ(e.xAnchor, i == 4 ? 0.45 : 0.5);
        EXPECT_EQ(e.yAnchor, 0.5);
    }
    // Chef raises every structure by 1 % a level, Teacher the students by 2 %; the others add nothing.
    struct Boost {
        int position;
        double amount;
        const char* target;
    };
    for (const Boost b : {Boost{2, 0.01, "all"}, Boost{3, 0.02, "Student"}}) {
        SCOPED_TRACE(b.position);
        const auto& second = structureAt(b.position).secondEffect;
        // Must be fatal, as the lines below dereference the optional.
        ASSERT_TRUE(second);
        EXPECT_EQ(second->kind, "buildingBase");
        EXPECT_EQ(second->amount, b.amount);
        EXPECT_EQ(second->target, b.target);
    }
    for (int position : {1, 4, 5}) EXPECT_FALSE(structureAt(position).secondEffect) << position;
}

// Checks run from general to specific: name, description and picture for every entry, then price,
// info text and large picture for purchasable ones, then the fields that a particular kind depends
// on. A new entry is covered without any change here.
TEST(Catalogue, EveryEntryKeepsTheRules) {
    std::set<std::string> names;
    int stars = 0;
    for (int i = 1; i <= structureCount(); ++i) {
        const Structure& e = structureAt(i);
        SCOPED_TRACE(e.name);
        // insert() reports false in `second` when the name is already in the set. Names must be
        // unique because they serve as lookup keys.
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name";
        EXPECT_FALSE(e.description.empty());
        EXPECT_TRUE(e.picture.present());
        if (e.name == "Star") {
            ++stars;
            EXPECT_TRUE(e.maxLvl.has_value());
            EXPECT_TRUE(e.purchasable());
        }
        // Setting rows stop here; they need no price, info text or large picture.
        if (!e.purchasable()) continue;
        EXPECT_GT(e.base, 0);
        EXPECT_FALSE(e.info.empty());
        EXPECT_TRUE(e.pictureBig.present());
        EXPECT_GT(e.picDimBig.width, 0);
        EXPECT_GT(e.picDimBig.height, 0);
        if (e.type == StructureKind::building) {
            EXPECT_GT(e.effect, 0);
        }
        if (e.type == StructureKind::buildingBase || e.type == StructureKind::clickBase) {
            EXPECT_GT(e.strength, 0);
        }
        // This kind acts on one named entry, which has to exist.
        if (e.type == StructureKind::buildingBase) {
            EXPECT_TRUE(namesAnEntry(e.building)) << e.building;
        }
        // "all" is a keyword for every structure and not an entry's name, so it is exempt from the
        // lookup.
        if (e.secondEffect && e.secondEffect->target != "all") {
            EXPECT_TRUE(namesAnEntry(e.secondEffect->target));
        }
        for (const auto* picture : {&e.picture, &e.pictureBig}) {
            // A single picture serves any level and needs no bound.
            if (!picture->perLevel) continue;
            ASSERT_TRUE(e.maxLvl) << "a picture list needs a level bound";
            // Pictures are picked by the level already reached, counting from 0. With a bound of 4
            // that means levels 0 to 3 and four files; the list test below shows this with Dojo,
            // where level 0 gives dojo1 and level 3 gives dojo4.
            EXPECT_EQ(static_cast<int>(picture->files.size()), *e.maxLvl)
                << "one picture for every reachable level";
        }
    }
    EXPECT_EQ(stars, 1);
}

TEST(Catalogue, ListRowImages) {
    // A default-constructed entry has no picture, which forces the fallback. The odd 99x99 size
    // shows that the fallback brings its own dimensions along with its file.
    Structure bare;
    bare.picDim = {99, 99};
    const auto fallback = model::gameData::listRowImage(bare, 0);
    EXPECT_EQ(fallback.file, "graphics/characters/itemSamurai.png");
    EXPECT_EQ(fallback.size.width, 50);
    EXPECT_EQ(fallback.size.height, 59) << "whatever picDim holds";

    const Structure& dojo = structureAt(*model::gameData::positionOf("Dojo"));
    EXPECT_EQ(model::gameData::listRowImage(dojo, 0).file, "graphics/upgrades/dojo1.png");
    EXPECT_EQ(model::gameData::listRowImage(dojo, 3).file, "graphics/upgrades/dojo4.png");
    // The info window picks by level the same way as the list row, but from the large pictures:
    // level 2 gives the third file.
    EXPECT_EQ(model::gameData::infoWindowImage(dojo, 2).file, "graphics/upgrades/dojo3Big.png");
    // Level 7 is past the four files, so the last one is used.
    EXPECT_EQ(model::gameData::listRowImage(dojo, 7).file, "graphics/upgrades/dojo4.png")
        << "beyond the list";
    // An entry with a single picture ignores the level, even one as high as 12.
    EXPECT_EQ(model::gameData::listRowImage(structureAt(1), 12).file, "graphics/characters/itemSamurai.png");
}

// Compares each entry with the one before it, hence the start at the second position. Equal
// neighbouring prices are accepted; only a drop fails.
TEST(Catalogue, FlaskBandRisesInPrice) {
    // The shop lists the band top to bottom: the player reads on to what comes next.
    for (int position = model::gameData::flaskBandFirst + 1; position <= model::gameData::flaskBandLast;
         ++position)
        EXPECT_LE(structureAt(position - 1).base, structureAt(position).base)
            << structureAt(position - 1).name << " before " << structureAt(position).name;
}

}  // namespace
