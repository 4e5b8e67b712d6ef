#include "engine/net/http.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/fetch_http.h"
#else
#include "engine/net/curl_http.h"
#endif

namespace engine {

std::unique_ptr<HttpClient> makeNetworkHttpClient() {
#ifdef __EMSCRIPTEN__
    return makeFetchHttpClient();  // a browser's page reaches the network through fetch only
#else
    return makeCurlHttpClient();
#endif
}

}  // namespace engine
