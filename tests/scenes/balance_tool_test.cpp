// The balance tool and the game compute the same numbers for the same holdings.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "core/economy.h"
#include "model/holdings.h"
#include "scenes/mainGame/scene_state.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Runs the tool through the shell and returns all it writes to standard output. If the pipe cannot
// be opened the result is empty, which fails the count of prices below.
std::string run(const std::string& args) {
    std::string out;
    if (FILE* p = popen((std::string(KZ_BALANCE_TOOL) + " " + args).c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

class BalanceToolTest : public GameFixture {};

TEST_F(BalanceToolTest, PointsPerSecondAndPricesMatchTheShop) {
    startGame();
    advance(600);
    const std::map<std::string, int> holding = {{"Student", 3}, {"Chef", 2}, {"Teacher", 1}, {"Star", 2}};
    std::string args;
    for (const auto& [name, level] : holding) {
        // The same map feeds the game and the command line, so the two cannot drift apart. It
        // iterates by name, giving " Chef=2 Star=2 Student=3 Teacher=1".
        model::setStructureLevel(game->buildings, name, level);
        args += " " + name + "=" + std::to_string(level);
    }
    core::recalculatePPS(*game);
    std::string pps = run("pps" + args);
    // Drops the trailing newlines; for empty output npos + 1 wraps to 0 and nothing is erased.
    pps.erase(pps.find_last_not_of("\n") + 1);
    EXPECT_EQ(pps + " PPS", sceneState().ppsLabel->text());

    // Every purchasable row's price line carries the tool's price.
    std::istringstream prices(run("prices" + args));
    std::map<std::string, std::string> toolPrices;
    for (std::string line; std::getline(prices, line);)
        if (auto tab = line.find('\t'); tab != std::string::npos)
            toolPrices[line.substr(0, tab)] = line.substr(tab + 1);
    // Counts distinct names, since a repeated one would overwrite its entry. Lines without a tab
    // were left out.
    ASSERT_EQ(toolPrices.size(), 23u);
    for (int icon : {2, 3}) {
        openBand(icon);
        for (const auto& row : sceneState().myList->rows()) {
            const auto& name = model::gameData::structureAt(row.dataIndex).name;
            const auto level = holding.count(name) ? holding.at(name) : 0;
            // Stays empty if the row has no text starting with "Price: ", so the comparison fails
            // instead of passing over the row.
            std::string priceLine;
            for (const auto& child : row.content->children())
                if (auto t = std::dynamic_pointer_cast<engine::Text>(child);
                    t && t->text().rfind("Price: ", 0) == 0)
                    priceLine = t->text();
            EXPECT_EQ(priceLine, "Price: " + toolPrices[name] + ", Owned: " + std::to_string(level)) << name;
        }
    }
}

}  // namespace
