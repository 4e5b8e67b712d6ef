#include "platform/storage/store_seal.h"

#include <nlohmann/json.hpp>

#include "platform/digest.h"

namespace platform::storage {

using nlohmann::json;

std::string rowDigest(std::string_view integrityKey, std::string_view key, std::string_view valueText,
                      DigestForm form) {
    std::string hashed;
    hashed.reserve(valueText.size() + key.size() + 24);
    if (form == DigestForm::sealed) hashed += 's';
    hashed += std::to_string(key.size());
    hashed += ':';
    hashed += key;
    hashed += valueText;
    return hmacSha512Hex(integrityKey, hashed);
}

std::string sealText(const Seal& seal) {
    json entries = json::object();
    for (const auto& [key, digest] : seal.digests) entries[key] = digest;
    // Keys come from the store's own entries, all valid UTF-8: the strict dump cannot throw.
    return json{{"save", seal.save}, {"entries", std::move(entries)}}.dump();
}

std::optional<Seal> parseSeal(std::string_view text) {
    const json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto save = parsed.find("save");
    const auto entries = parsed.find("entries");
    if (save == parsed.end() || !save->is_number_unsigned() || entries == parsed.end() ||
        !entries->is_object())
        return std::nullopt;
    Seal seal;
    seal.save = save->get<std::uint64_t>();
    for (const auto& [key, digest] : entries->items()) {
        if (!digest.is_string()) return std::nullopt;
        seal.digests.emplace(key, digest.get<std::string>());
    }
    return seal;
}

}  // namespace platform::storage
