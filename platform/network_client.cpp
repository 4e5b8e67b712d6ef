#include "platform/http.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/fetch_http.h"
#else
#include "platform/net/curl_http.h"
#endif

namespace platform {

std::unique_ptr<HttpClient> makeNetworkHttpClient() {
#ifdef __EMSCRIPTEN__
    return makeFetchHttpClient();  // a browser's page reaches the network through fetch only
#else
    return makeCurlHttpClient();
#endif
}

}  // namespace platform
