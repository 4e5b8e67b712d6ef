/*
 * Ties a listener's life to a movable handle that holds the subject's table weakly.
 */
#include "engine/observer.h"

#include <utility>

namespace engine {

Subscription::Subscription(Subscription&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Must come first: overwriting the fields would leave the old listener subscribed with no
        // handle to remove it.
        reset();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::reset() {
    if (auto table = table_.lock()) table->remove(id_);
    table_.reset();
    // Ids start at 1, so 0 marks an empty handle.
    id_ = 0;
}

bool Subscription::active() const {
    return id_ != 0 && !table_.expired();
}

}  // namespace engine
