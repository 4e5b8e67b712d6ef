// The saved state as loadGame reads it: the input gives the stored value of each key (fields cut at
// the byte 0x1e, in the order below; an empty field leaves the key out, "=text" stores the text as a
// JSON string, anything else is stored as JSON when it parses and as a string when not). The store
// is written through the store with valid digests, so every value reaches loadGame; the restored
// state then goes through the rules that read it, and a save and a second load must give it back.
#include <cmath>
#include <memory>
#include <string>

#include "config/build_settings.h"
#include "core/economy.h"
#include "core/game.h"
#include "fuzz_support.h"
#include "model/game_data.h"
#include "model/holdings.h"
#include "model/labels.h"
#include "model/number_format.h"
#include "model/prices.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "support/test_platform.h"

namespace {

using nlohmann::json;

const char* const keys[] = {"pointsX", "adsViewed",      "buildings5", "fbrequests",
                            "KVGname", "runningOffline", "version",    "partnerTransfers"};

engine::TestPlatform& headless() {
    static auto p = [] {
        engine::TestPlatform::Options o;
        o.userDataFolder = fuzzing::deviceFolder().string();
        return std::make_unique<engine::TestPlatform>(o);
    }();
    return *p;
}

json storedValue(const std::string& field) {
    if (!field.empty() && field[0] == '=') return field.substr(1);
    json parsed = json::parse(field, nullptr, false);
    return parsed.is_discarded() ? json(field) : parsed;
}

// Everything the game computes from a restored state, as the scene and the shop would.
void useState(core::Game& game) {
    core::recalculatePPS(game);
    (void)model::ppsLabelText(game.pointsPerSecond);
    (void)model::formatBalance(model::decodeValue(game.points));
    for (int position = 1; position <= model::gameData::structureCount(); ++position) {
        const auto& entry = model::gameData::structureAt(position);
        const bool owned = model::ownsStructure(game.buildings, entry.name);
        const double level = model::structureLevel(game.buildings, entry.name);
        (void)model::formatGeneral(level);
        (void)model::formatGeneral(model::structurePrice(game.buildings, position));
        (void)model::canBuyAnotherLevel(entry, owned, level);
        (void)model::gameData::listRowImage(entry, level);
        if (entry.purchasable()) (void)model::gameData::infoWindowImage(entry, level);
    }
    core::addPoints(game, 1);
}

bool sameJson(model::Scrambled a, model::Scrambled b) {
    return json(a.stored()) == json(b.stored());
}

// A value with no JSON form (a balance that overflowed) makes the save fail as a whole, by design.
bool storable(const core::Game& game) {
    if (!std::isfinite(game.points.stored()) || !std::isfinite(game.adsViewed)) return false;
    if (game.runningOffline && !std::isfinite(game.runningOffline->stored())) return false;
    for (const auto& [name, level] : game.buildings)
        if (!std::isfinite(level.stored())) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clearScratch();
    auto& platform = headless();
    platform.fakeHttp().pending.clear();
    platform.fakeHttp().history.clear();
    const auto fields = fuzzing::splitFields(data, size, "\x1e");
    const std::string path = (fuzzing::scratchFolder() / "settings-2").string();
    const std::string integrityKey = config::storeIntegrityKey;
    {
        auto writer = persistence::openStore(path, integrityKey);
        for (size_t i = 0; i < fields.size() && i < std::size(keys); ++i)
            if (!fields[i].empty()) writer->set(keys[i], storedValue(fields[i]));
    }

    core::Game game(platform);
    game.store = persistence::openStore(path, integrityKey);
    persistence::loadGame(game);
    useState(game);
    persistence::saveGame(game);

    if (!storable(game)) return 0;
    core::Game reloaded(platform);
    reloaded.store = persistence::openStore(path, integrityKey);
    persistence::loadGame(reloaded);
    if (!sameJson(reloaded.points, game.points) || reloaded.adsViewed != game.adsViewed ||
        reloaded.KVGname != game.KVGname || reloaded.facebookRequests != game.facebookRequests ||
        reloaded.runningOffline.has_value() != game.runningOffline.has_value() ||
        (game.runningOffline && !sameJson(*reloaded.runningOffline, *game.runningOffline)) ||
        reloaded.buildings.size() != game.buildings.size())
        fuzzing::broken("a saved game did not load back as it was");  // also: a transfer given back twice
    for (const auto& [name, level] : game.buildings) {
        const auto found = reloaded.buildings.find(name);
        if (found == reloaded.buildings.end() || !sameJson(found->second, level))
            fuzzing::broken("a holding did not load back as it was");
    }
    return 0;
}
