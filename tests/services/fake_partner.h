// The partner game's server as the transfer tests play it: per character a count ("cur_reps") that
// moves with every receipt and only then, as the development server keeps it, and the cents it
// received. A points request counts only when it carries the count as it stands, so the same
// request never counts twice.
#pragma once
#include <cstdlib>
#include <map>
#include <string>

#include "engine/net/http.h"

namespace services_test {

struct FakePartner {
    std::map<std::string, long long> reps;           // per character, from 1
    std::map<std::string, long long> receivedCents;  // per character
    int receipts = 0;                                // points requests counted

    static std::string field(const std::string& body, const std::string& key) {
        const auto start = body.find(key + "=");
        if (start == std::string::npos) return "";
        const auto from = start + key.size() + 1;
        return body.substr(from, body.find('&', from) - from);
    }
    static bool isCheck(const std::string& body) { return body.find("checkUser=") != std::string::npos; }
    static std::string nameIn(const std::string& body) {
        return field(body, isCheck(body) ? "checkUser" : "user");
    }
    static long long centsIn(const std::string& body) {
        return std::llround(std::strtod(field(body, "points").c_str(), nullptr) * 100);
    }

    long long repsOf(const std::string& name) {
        const auto found = reps.find(name);
        return found == reps.end() ? reps[name] = 1 : found->second;
    }
    // The answer to a user check: found, with the character's count.
    std::string checkAnswer(const std::string& body) {
        return R"({"status":1,"bulk":"User found","cur_reps":)" + std::to_string(repsOf(nameIn(body))) + "}";
    }
    // Takes a points request in; true when it counted (its "curReps" was the count as it stands).
    bool count(const std::string& body) {
        const std::string name = nameIn(body);
        if (field(body, "curReps") != std::to_string(repsOf(name))) return false;
        receivedCents[name] += centsIn(body);
        ++reps[name];
        ++receipts;
        return true;
    }
    long long totalReceived() const {
        long long total = 0;
        for (const auto& [name, cents] : receivedCents) total += cents;
        return total;
    }
};

}  // namespace services_test
