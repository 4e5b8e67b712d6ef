#include "engine/net/http.h"

namespace engine {

void NoNetworkHttpClient::poll() {
    std::vector<HttpListener> failing;
    failing.swap(waiting_);  // a listener may send again: that one fails at the next poll
    for (HttpListener& listener : failing)
        if (listener) listener({true, 0, "", true});
}

}  // namespace engine
