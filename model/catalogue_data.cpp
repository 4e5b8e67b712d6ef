// The catalogue's content. Positions 1-11 are the people band, 12-23 the flask band, 24-29 the
// setting rows; the order matters (the shop shows fixed ranges, the points per second sum in order).
#include "model/game_data.h"

// Each entry names only the fields it has; the others keep the record's defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace model::gameData {

namespace {

using K = StructureKind;

// Wraps a single path in a Picture whose perLevel flag is off, so Picture::forLevel returns this
// file whatever level is owned. The path must not be null, because a std::string is built from it.
// The file is not opened or checked here; a misspelt path still counts as present() and so does
// not bring up the default list-row picture.
Picture one(const char* file) {
    // The inner braces make a vector with one string in it, and the values follow the order in
    // which Picture declares its members: files first, then perLevel.
    return Picture{{file}, false};
}

// One file per reachable level: base1.png, base2.png, ... (level + 1 chooses).
Picture perLevel(const std::string& stem, const std::string& suffix, int count) {
    // With perLevel on, forLevel uses the floored level as an index into the list and holds it
    // within the list's ends. For the Dojo's four files, level 0 shows dojo1.png and level 3 shows
    // dojo4.png. The count should equal the entry's maxLvl: the Dojo's bound of 4 stops at level
    // 3, which gives the four levels 0 to 3. A count of zero would leave the list empty, and
    // present() would then report no picture.
    Picture picture{{}, true};
    // File numbers start at 1 but the list's indexes start at 0, so the files must be added in
    // rising order for level and picture to match. With the stem "graphics/upgrades/dojo" and the
    // suffix "Big.png", i = 2 adds "graphics/upgrades/dojo2Big.png" at index 1, the picture for
    // one owned level.
    for (int i = 1; i <= count; ++i) picture.files.push_back(stem + std::to_string(i) + suffix);
    return picture;
}

// Builds the further bonus that some entries carry beside their main effect. The amount is a
// fraction per owned level, not a percentage: 0.02 with three levels owned comes to 0.06, or six
// per cent. The target has to be spelt exactly like another entry's name, or be "all"; nothing
// here checks it, so renaming an entry means changing the boosts that point to it as well.
SecondEffect boost(double amount, const char* target) {
    // The kind is fixed here because it is the only one that has an effect. It is plain text,
    // unlike the enum used for Structure::type, so the compiler would not notice a misspelling;
    // keeping it in one place spares each entry from repeating it.
    return SecondEffect{"buildingBase", amount, target};
}

// Builds a row of the settings band. It takes no price, strength or long text, since an entry of
// kind setting is not purchasable(). Its pictureBig stays empty too, so infoWindowImage would give
// an empty file name and a size of 0 by 0 for such a row.
Structure setting(const char* name, const char* description, const char* picture) {
    // Designated initializers must come in the order in which Structure declares its members, so a
    // new field goes in at its declared place, not at the end. Members left out keep their
    // defaults, such as the 0.5 anchors and no maxLvl. The size has to be given along with the
    // picture: listRowImage uses picDim whenever a picture is present, and its default of 0 by 0
    // would leave the image without any extent.
    return Structure{.name = name,
                     .type = K::setting,
                     .description = description,
                     .picture = one(picture),
                     .picDim = {50, 50}};
}

// Writes out the whole catalogue as values. From Teacher to Grand Master each price is four times
// the one before (400, 1600, up to 26214400) while the effect doubles (1, 2, up to 256), so a
// point per second costs twice as much at each step: 400 for Teacher, 800 for Ninja. A name also
// serves as a key: the owned levels are stored under it, and the building and boost fields refer
// to it, so a rename has to cover those uses too.
Catalogue makeCatalogue() {
    // An entry's position is its index in this list plus 1, so adding or removing one shifts all
    // that follow. A twelfth character after Grand Master would take position 12, the start of the
    // flask band, and push the last setting row to 30; the band constants in game_data.h have to
    // change in the same step. The maxLvl values count one more than can be owned: Star's 6 stops
    // at level 5, which at 0.05 a level makes at most 0.25.
    return Catalogue{
        // People band: characters that earn points every second.
        {.name = "Student",
         .type = K::building,
         .effect = 0.1,
         .base = 15,
         .description = "COMPLETES MISSIONS FOR YOU",
         .info = "These lowest level of ninja perform risk-free missions and manual labour in order to earn "
                 "you points.",
         .picture = one("graphics/characters/itemSamurai.png"),
         .picDim = {50, 59},
         .pictureBig = one("graphics/characters/itemSamuraiBig.png"),
         .picDimBig = {150, 177}},
        {.name = "Chef",
         .type = K::building,
         .effect = 0.5,
         .secondEffect = boost(0.01, "all"),
         .base = 100,
         .description = "COOKS FOOD FOR YOUR NINJAS",
         .info = "The chef will cook food for all your ninjas and improve their performance.",
         .picture = one("graphics/characters/chef.png"),
         .picDim = {65, 59},
         .pictureBig = one("graphics/characters/chefBig.png"),
         .picDimBig = {150, 137}},
        {.name = "Teacher",
         .type = K::building,
         .effect = 1,
         .secondEffect = boost(0.02, "Student"),
         .base = 400,
         .description = "TRAINS YOUR STUDENTS",
         .info = "Trains all your ninja students in the art of combat, thus improving their performance. "
                 "Also perform "
                 "medium level missions for you.",
         .picture = one("graphics/characters/teacher.png"),
         .picDim = {66, 54},
         .pictureBig = one("graphics/characters/teacherBig.png"),
         .picDimBig = {150, 123}},
        {.name = "Ninja",
         .type = K::building,
         .effect = 2,
         .base = 1600,
         .description = "A REAL LIFE NINJA!?",
         .info = "A real ninja perform all kinds of missions for you, even high-ranked missions.",
         .picture = one("graphics/characters/ninja.png"),
         .picDim = {61, 59},
         .pictureBig = one("graphics/characters/ninjaBig.png"),
         .picDimBig = {150, 145}},
        {.name = "Assassin",
         .type = K::building,
         .effect = 4,
         .base = 6400,
         .description = "MASTER OF SECRET MISSIONS",
         .info = "Assasins are only called upon for the most dangerous of missions. This guy doesn't mess "
                 "around, and "
                 "will cut your throat in an instant.",
         .picture = one("graphics/characters/assassin.png"),
         .picDim = {98, 59},
         .pictureBig = one("graphics/characters/assassinBig.png"),
         .picDimBig = {200, 136},
         .xAnchor = 0.45},
        {.name = "Ronin",
         .type = K::building,
         .effect = 8,
         .base = 25600,
         .description = "A SWORD FOR HIRE",
         .info = "A samurai without a master. The ronin takes on any mission for the right price, and he "
                 "never asks "
                 "why.",
         .picture = one("graphics/characters/ronin.png"),
         .picDim = {62, 59},
         .pictureBig = one("graphics/characters/roninBig.png"),
         .picDimBig = {150, 150}},
        {.name = "Kunoichi",
         .type = K::building,
         .effect = 16,
         .secondEffect = boost(0.02, "Ninja"),
         .base = 102400,
         .description = "SPIES FOR YOUR NINJAS",
         .info = "Nobody hears the kunoichi coming. She performs high-ranked missions and teaches your "
                 "ninjas a few "
                 "tricks of her own, improving their performance.",
         .picture = one("graphics/characters/kunoichi.png"),
         .picDim = {56, 59},
         .pictureBig = one("graphics/characters/kunoichiBig.png"),
         .picDimBig = {150, 160}},
        {.name = "Shadow Monk",
         .type = K::building,
         .effect = 32,
         .base = 409600,
         .description = "MEDITATES IN SHADOW",
         .info =
             "The shadow monk has spent a lifetime in meditation. His missions are done before anybody even "
             "notices that they have begun.",
         .picture = one("graphics/characters/monk.png"),
         .picDim = {60, 59},
         .pictureBig = one("graphics/characters/monkBig.png"),
         .picDimBig = {150, 150}},
        {.name = "Samurai Lord",
         .type = K::building,
         .effect = 64,
         .base = 1638400,
         .description = "RULES A PROVINCE",
         .info =
             "A samurai lord commands an army of warriors. With him on your side, points pour in from every "
             "corner of his land.",
         .picture = one("graphics/characters/samuraiLord.png"),
         .picDim = {64, 59},
         .pictureBig = one("graphics/characters/samuraiLordBig.png"),
         .picDimBig = {160, 150}},
        {.name = "Dragon Tamer",
         .type = K::building,
         .effect = 128,
         .base = 6553600,
         .description = "RIDES A DRAGON",
         .info = "Nobody dares to stand in the way of a dragon. The dragon tamer completes the missions that "
                 "nobody "
                 "else would even try.",
         .picture = one("graphics/characters/dragonTamer.png"),
         .picDim = {80, 59},
         .pictureBig = one("graphics/characters/dragonTamerBig.png"),
         .picDimBig = {200, 150},
         .xAnchor = 0.45},
        {.name = "Grand Master",
         .type = K::building,
         .effect = 256,
         .secondEffect = boost(0.05, "all"),
         .base = 26214400,
         .description = "YOUR CLAN'S LEGEND",
         .info =
             "The grand master has seen it all and taught them all. His wisdom improves the performance of "
             "your whole clan.",
         .picture = one("graphics/characters/grandMaster.png"),
         .picDim = {60, 59},
         .pictureBig = one("graphics/characters/grandMasterBig.png"),
         .picDimBig = {150, 170}},

        // Flask band: upgrades.
        {.name = "Sharp Kunai",
         .type = K::buildingBase,
         .base = 200,
         .description = "BLADES FOR STUDENTS",
         .info = "Sharper kunai for all your students. Their missions go quicker and earn you more points.",
         .picture = one("graphics/upgrades/kunai.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/kunaiBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Student"},
        {.name = "Star",
         .type = K::clickBase,
         .base = 500,
         .description = "A BRIGHTER STAR",
         .info = "Polish your star until it shines. Every level makes the whole clan earn more points, and "
                 "the star "
                 "in the sky grows grander.",
         .picture = one("graphics/upgrades/star.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/starBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.05,
         .maxLvl = 6},
        {.name = "Spiced Broth",
         .type = K::buildingBase,
         .base = 1000,
         .description = "CHEFS COOK BETTER",
         .info = "A secret recipe from the mountains. Your chefs cook with more fire, and their food is "
                 "better than "
                 "ever.",
         .picture = one("graphics/upgrades/broth.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/brothBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Chef"},
        {.name = "Scroll of Wisdom",
         .type = K::buildingBase,
         .base = 4000,
         .description = "WISER TEACHERS",
         .info =
             "Ancient scrolls full of forgotten techniques. Your teachers learn from them and perform better "
             "missions.",
         .picture = one("graphics/upgrades/scroll.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/scrollBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Teacher"},
        {.name = "Smoke Bomb",
         .type = K::buildingBase,
         .base = 16000,
         .description = "NINJAS VANISH AT WILL",
         .info = "Your ninjas vanish in a cloud of smoke and finish their missions before anybody sees them.",
         .picture = one("graphics/upgrades/smokeBomb.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/smokeBombBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Ninja"},
        {.name = "Dojo",
         .type = K::buildingBase,
         .secondEffect = boost(0.01, "all"),
         .base = 50000,
         .description = "A HOME FOR STUDENTS",
         .info = "A place where your students train day and night. Every level builds a bigger dojo, and the "
                 "whole "
                 "clan benefits from it.",
         .picture = perLevel("graphics/upgrades/dojo", ".png", 4),
         .picDim = {56, 56},
         .pictureBig = perLevel("graphics/upgrades/dojo", "Big.png", 4),
         .picDimBig = {150, 150},
         .strength = 0.25,
         .building = "Student",
         .maxLvl = 4},
        {.name = "Poison Blade",
         .type = K::buildingBase,
         .base = 64000,
         .description = "DEADLIER ASSASSINS",
         .info = "A drop of poison on every blade. Your assassins never need a second try.",
         .picture = one("graphics/upgrades/poisonBlade.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/poisonBladeBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Assassin"},
        {.name = "Tea Ceremony",
         .type = K::clickBase,
         .base = 100000,
         .description = "A CALMER CLAN",
         .info = "A quiet cup of tea keeps the whole clan calm and focused, and everybody performs better "
                 "for it.",
         .picture = one("graphics/upgrades/tea.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/teaBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.03,
         .maxLvl = 11},
        {.name = "Katana Forge",
         .type = K::buildingBase,
         .base = 256000,
         .description = "FINER RONIN SWORDS",
         .info =
             "Your own forge makes the finest katanas in the land. Your ronin will not want any other sword.",
         .picture = one("graphics/upgrades/forge.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/forgeBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Ronin"},
        {.name = "Secret Map",
         .type = K::buildingBase,
         .base = 1024000,
         .description = "GUIDES YOUR KUNOICHI",
         .info = "A map of every hidden passage in the land. Your kunoichi get in and out without a trace.",
         .picture = one("graphics/upgrades/map.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/mapBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Kunoichi"},
        {.name = "Moon Elixir",
         .type = K::clickBase,
         .base = 5000000,
         .description = "A POTION OF POWER",
         .info = "Brewed only under a full moon. One sip, and your whole clan earns more points than ever "
                 "before.",
         .picture = one("graphics/upgrades/elixir.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/elixirBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .maxLvl = 6},
        {.name = "Golden Shuriken",
         .type = K::buildingBase,
         .secondEffect = boost(0.02, "all"),
         .base = 100000000,
         .description = "FOR GRAND MASTERS",
         .info = "A shuriken of pure gold, thrown only by grand masters. Just the sight of it inspires your "
                 "whole "
                 "clan.",
         .picture = one("graphics/upgrades/goldenShuriken.png"),
         .picDim = {56, 56},
         .pictureBig = one("graphics/upgrades/goldenShurikenBig.png"),
         .picDimBig = {150, 150},
         .strength = 0.1,
         .building = "Grand Master"},

        // Settings band.
        setting("Extra Points", "POINTS FOR A VIDEO", "graphics/settings/extraPoints.png"),
        setting("Audio", "SOUND ON OR OFF", "graphics/settings/audio.png"),
        setting("Blinking", "FLASHES ON OR OFF", "graphics/settings/blinking.png"),
        setting("Send Points", "YOUR POINTS TO KVG", "graphics/settings/sendPoints.png"),
        setting("Reset game", "START THE GAME OVER", "graphics/settings/reset.png"),
        setting("Facebook", "POINTS FOR FRIENDS", "graphics/settings/facebook.png"),
    };
}

}  // namespace

// Hands out the one shared catalogue by const reference. Nothing changes the list after it is
// built, so references to its entries, such as those structureAt returns, stay valid until the
// program's static objects are destroyed at exit.
const Catalogue& structures() {
    // A static local is built on the first call, and the language guarantees that this happens
    // once even if several threads arrive together. It also lets code that runs while other files'
    // globals are being set up call this function, which a global catalogue could not promise,
    // since the order of such set-up between files is not fixed.
    static const Catalogue catalogue = makeCatalogue();
    return catalogue;
}

}  // namespace model::gameData
