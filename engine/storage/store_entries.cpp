#include "engine/storage/store_entries.h"

#include <cmath>

#include "engine/storage/digest.h"
#include "engine/storage/store_seal.h"
#include "engine/storage/utf8.h"

namespace engine::storage {

using nlohmann::json;

namespace {

// Numbers finite and texts (keys too) valid UTF-8: what has a JSON form the store can keep. Checked
// before the dump rather than caught from it, since the browser build cannot catch exceptions.
bool storable(const json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_string()) return validUtf8(value.get_ref<const std::string&>());
    if (value.is_object())
        for (const auto& [key, item] : value.items())
            if (!validUtf8(key) || !storable(item)) return false;
    if (value.is_array())
        for (const auto& item : value)
            if (!storable(item)) return false;
    return true;
}

// JSON text of the value, or nothing when it cannot be stored faithfully. The double format
// round-trips exactly.
std::optional<std::string> valueText(const json& value) {
    if (value.is_discarded() || !storable(value)) return std::nullopt;
    return value.dump(-1, ' ', false, json::error_handler_t::strict);  // cannot throw: storable
}

}  // namespace

std::string entryDigest(const std::string& integrityKey, const std::string& key, const std::string& text) {
    return hmacSha512Hex(integrityKey, std::to_string(key.size()) + ":" + key + text);
}

std::optional<json> verifiedValue(const std::string& integrityKey, const std::string& key,
                                  const std::string& text, const std::string& digest) {
    if (digest != entryDigest(integrityKey, key, text)) return std::nullopt;
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

const json* findValue(const Entries& entries, const std::string& key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    const Entry& entry = it->second;
    if (!entry.value) {
        json parsed = json::parse(entry.text, nullptr, false);
        if (parsed.is_discarded()) return nullptr;
        entry.value = std::move(parsed);
    }
    return &*entry.value;
}

// Both lists are taken whole: their keys and values are moved into the changes (which clang-tidy
// does not see through the structured bindings).
// NOLINTBEGIN(performance-unnecessary-value-param)
std::optional<std::vector<Change>> changesTo(const Entries& entries,
                                             std::vector<std::pair<std::string, json>> values,
                                             std::vector<std::pair<std::string, std::string>> texts) {
    // NOLINTEND(performance-unnecessary-value-param)
    std::vector<Change> changed;
    const auto differs = [&entries](const std::string& key, const std::string& text) {
        const auto it = entries.find(key);
        return it == entries.end() || it->second.text != text;
    };
    for (auto& [key, value] : values) {
        auto text = valueText(value);
        if (!text || !validUtf8(key) || key == sealKey) return std::nullopt;
        if (differs(key, *text))
            changed.push_back({std::move(key), Entry{std::move(*text), std::move(value)}});
    }
    for (auto& [key, text] : texts) {
        // JSON text is UTF-8; the browser's storage could not hold anything else unchanged.
        if (!validUtf8(key) || !validUtf8(text) || key == sealKey) return std::nullopt;
        if (differs(key, text)) changed.push_back({std::move(key), Entry{std::move(text), std::nullopt}});
    }
    return changed;
}

void apply(Entries& entries, std::vector<Change> changes) {
    for (auto& change : changes) entries[std::move(change.key)] = std::move(change.entry);
}

}  // namespace engine::storage
