#include "persistence/transfers_saved.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/economy.h"
#include "core/game.h"

namespace persistence {
namespace {

using core::TransferStage;
using nlohmann::json;

constexpr std::array<std::pair<TransferStage, const char*>, 4> stageNames = {{
    {TransferStage::RequestShown, "request shown"},
    {TransferStage::UserCheckSent, "user check sent"},
    {TransferStage::PointsSent, "points sent"},
    {TransferStage::Unknown, "unknown"},
}};

const char* stageName(TransferStage stage) {
    for (const auto& [s, name] : stageNames)
        if (s == stage) return name;
    return "";
}

std::optional<TransferStage> stageNamed(const json& name) {
    for (const auto& [s, text] : stageNames)
        if (name == text) return s;
    return std::nullopt;
}

std::string textOf(const json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

// From then on, the partner can no longer count the points request late. The wall clock is all a
// new run has to go by; one that stands before the request's time has been set back, and then the
// whole time is waited for again.
double countableUntil(const core::Game& game, std::int64_t sentAt) {
    const double since = static_cast<double>(game.platform.clock().wallSeconds() - sentAt) * 1000;
    const double left = since < 0 ? core::lateReceiptMs : std::max(0.0, core::lateReceiptMs - since);
    return game.platform.clock().millis() + left;
}

}  // namespace

json savedTransfers(const core::Game& game) {
    json list = json::array();
    if (!game.partner) return list;
    for (const auto& t : game.partner->transfersUnderWay) {
        json record = {{"taken", t->taken.stored()}, {"stage", stageName(t->stage)}, {"name", t->name}};
        if (t->stage == TransferStage::PointsSent || t->stage == TransferStage::Unknown) {
            record["curReps"] = t->curReps;
            record["sentAt"] = t->sentAt;
        }
        list.push_back(std::move(record));
    }
    return list;
}

void restoreTransfers(core::Game& game, const std::optional<json>& saved) {
    if (!saved || !saved->is_array()) return;
    for (const auto& record : *saved) {
        if (!record.is_object() || !record.contains("taken") || !record["taken"].is_number()) continue;
        const auto taken = model::Scrambled::fromStored(record["taken"].get<double>());
        const auto stage = stageNamed(record.value("stage", json()));
        const bool mayHaveLeft = stage == TransferStage::PointsSent || stage == TransferStage::Unknown;
        auto t = std::make_shared<core::TransferUnderWay>(core::TransferUnderWay{taken});
        t->name = textOf(record, "name");
        t->curReps = textOf(record, "curReps");
        // Without its character and "cur_reps" (a record of an older version) nobody can be asked:
        // the amount goes back, as it always did.
        const bool askable = !t->name.empty() && record.contains("curReps") && record["curReps"].is_string();
        if (!mayHaveLeft || !askable) {
            core::giveBack(game, taken);
            continue;
        }
        t->stage = TransferStage::Unknown;
        const auto sentAt = record.find("sentAt");
        t->sentAt = sentAt != record.end() && sentAt->is_number_integer() ? sentAt->get<std::int64_t>() : 0;
        t->countableUntil = countableUntil(game, t->sentAt);
        if (!game.partner) game.partner = std::make_unique<core::PartnerState>();
        game.partner->transfersUnderWay.push_back(std::move(t));
    }
}

}  // namespace persistence
