// Steps of a partner transfer as a test drives it: start, press "OK", answer the partner server.
#pragma once
#include <string>
#include <vector>

#include "config/build_settings.h"
#include "engine/storage/digest.h"
#include "model/holdings.h"
#include "services/partner.h"
#include "services_fixture.h"

namespace services_test {

struct Reply {  // what the partner server does with one request
    bool networkFailure = false;
    std::string body;
    bool notSent = false;  // the failure came before the request could leave (a refused connection)
};
inline Reply fails() {  // no answer: timed out, or the connection lost after the request went
    return {true, ""};
}
inline Reply refusedConnection() {
    return {true, "", true};
}
inline Reply says(std::string body) {
    return {false, std::move(body)};
}
// The user check's answer with this "cur_reps".
inline Reply checkedWith(int reps) {
    return says(R"({"status":1,"bulk":"User found","cur_reps":)" + std::to_string(reps) + "}");
}

class PartnerFixture : public ServicesFixture {
  protected:
    std::vector<engine::FakeHttpClient::Request*> partnerRequests() {
        std::vector<engine::FakeHttpClient::Request*> found;
        for (auto& r : platform->fakeHttp().pending)
            if (r.url.find("/zorvix/kenzuli.php") != std::string::npos) found.push_back(&r);
        return found;
    }
    std::size_t partnerRequestCount() { return partnerRequests().size(); }
    // Answers the oldest pending partner request; returns the body that request carried.
    std::string reply(const Reply& r) {
        auto& pending = platform->fakeHttp().pending;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->url.find("/zorvix/kenzuli.php") == std::string::npos) continue;
            auto request = std::move(*it);
            pending.erase(it);
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.url, game->partnerServerUrl + "/zorvix/kenzuli.php");
            request.listener({r.networkFailure, r.networkFailure ? 0 : 200, r.body, r.notSent});
            return request.body;
        }
        ADD_FAILURE() << "no partner request pending";
        return "";
    }
    // "KVG Request" for `name` is the newest alert: press its "OK".
    void pressRequestOk(const std::string& name) {
        const auto alert = newestAlert();
        ASSERT_EQ(alert.title, "KVG Request");
        ASSERT_EQ(alert.message,
                  "Request sent to KVG servers for username: " + name + ". Now waiting for reponse.");
        ASSERT_EQ(alert.buttons, std::vector<std::string>{"OK"});
        ASSERT_TRUE(platform->ui().pressAlertButton(1));
    }
    std::string deviceId() { return platform->device().info().deviceId; }
    std::string userCheckBody(const std::string& name) {
        return "deviceID=" + deviceId() + "&checkUser=" + name +
               "&hash=" + engine::sha1Hex(deviceId() + name + config::partnerSharedSecret) +
               "&gameVersion=16";
    }
    std::string pointsBody(const std::string& name, const std::string& points, const std::string& reps) {
        return "deviceID=" + deviceId() + "&user=" + name + "&points=" + points + "&curReps=" + reps +
               "&hash=" + engine::sha1Hex(deviceId() + name + points + reps + config::partnerSharedSecret) +
               "&gameVersion=16";
    }
    std::string successMessage(const std::string& name) {
        return "Points have been succesfully transfered to the KVG character: " + name +
               ". Remember that you only receive popularity points once you've submitted a certain number of "
               "farmer points. So keep going! ";
    }
    // The transfer under way of that character, or null.
    std::shared_ptr<core::TransferUnderWay> transferTo(const std::string& name) {
        if (!game->partner) return nullptr;
        for (const auto& t : game->partner->transfersUnderWay)
            if (t->name == name) return t;
        return nullptr;
    }
    // The line under the balance, "" while it is hidden.
    std::string pendingLine() {
        const auto& label = sceneState().pendingLabel;
        return label && label->visible ? label->text() : "";
    }
    // Points requests made so far in this run (to any character), answered or not.
    int pointsRequestsMade() {
        int n = 0;
        for (const auto& r : platform->fakeHttp().history) n += r.body.find("&points=") != std::string::npos;
        return n;
    }
    // Earning during a transfer: a structure that makes points every tick.
    void earnWhileWaiting() {
        model::setStructureLevel(game->buildings, "Chef", 3);
        core::recalculatePPS(*game);
    }
};

}  // namespace services_test
