// Ad and social clients that do nothing by themselves: they record what the game asked of them,
// and a test makes them report whatever outcome it needs, when it needs it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ads.h"
#include "services/invites.h"

namespace services {

class ScriptedAdNetwork final : public AdNetwork {  // records calls; report() plays an outcome
  public:
    void init(const std::string& appId, const std::string& signature,
              std::function<void(AdEvent)> l) override {
        inits.emplace_back(appId, signature);
        listener = std::move(l);
    }
    void startSession(const std::string& appId, const std::string& signature) override {
        sessions.emplace_back(appId, signature);
    }
    void showRewardedVideo() override { ++videosRequested; }
    bool report(AdEvent event) {  // as the network's client would; false before init
        if (!listener) return false;
        listener(event);
        return true;
    }

    std::vector<std::pair<std::string, std::string>> inits, sessions;  // (appId, signature) per call
    int videosRequested = 0;
    std::function<void(AdEvent)> listener;  // the game's, once it has called init
};

class ScriptedSocialNetwork final : public SocialNetwork {  // records calls; report*() play events
  public:
    void login(const std::string& appId, std::function<void(const InviteEvent&)> l) override {
        logins.push_back(appId);
        listener = std::move(l);
    }
    void showRequestDialog(const std::string& message) override { dialogs.push_back(message); }
    bool reportLogin(bool succeeded) { return report({InviteEvent::Kind::Login, succeeded, std::nullopt}); }
    bool reportDialog(std::optional<std::string> answer) {
        return report({InviteEvent::Kind::Dialog, false, std::move(answer)});
    }
    bool report(const InviteEvent& event) {  // false before the first login
        if (!listener) return false;
        listener(event);
        return true;
    }

    std::vector<std::string> logins;                   // the app id of each login
    std::vector<std::string> dialogs;                  // the message of each dialog opened
    std::function<void(const InviteEvent&)> listener;  // the game's, from the latest login
};

}  // namespace services
