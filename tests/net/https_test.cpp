// https against a loopback TLS server whose certificate a test authority signed: trusted when that
// authority is passed to the client, refused (a network failure) when it is not; later requests
// reuse the connection.
#include <gtest/gtest.h>

#include "engine/net/curl_http.h"
#include "support/devserver_support.h"
#include "support/tls_server.h"

namespace {

TEST(HttpsTest, TheGivenAuthorityIsTrustedAndNoOtherIs) {
    nettest::TlsServer server;
    ASSERT_TRUE(server.running()) << "the TLS server did not start";

    engine::CurlHttpOptions trusting;
    trusting.caFile = server.caFile();
    auto client = engine::makeCurlHttpClient(trusting);
    for (int i = 0; i < 3; ++i) {  // a fresh connection, then the kept one
        SCOPED_TRACE(i);
        const engine::HttpResponse answer = nettest::fetch(*client, server.url("/ping"));
        EXPECT_FALSE(answer.networkError);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, "pong");
    }

    engine::CurlHttpOptions bundle;  // a large store to load, the test authority last in it
    bundle.caFile = server.systemBundleWithTestCa();
    auto bundled = engine::makeCurlHttpClient(bundle);
    EXPECT_EQ(nettest::fetch(*bundled, server.url("/ping")).body, "pong");

    auto systemOnly = engine::makeCurlHttpClient();  // the system's authorities do not know it
    const engine::HttpResponse refused = nettest::fetch(*systemOnly, server.url("/ping"));
    EXPECT_TRUE(refused.networkError);
    EXPECT_EQ(refused.body, "");
}

}  // namespace
