// Observers: a subject tells each of its listeners, in the order they subscribed. A listener is
// heard for as long as its Subscription lives, so whoever keeps the handle (a scene, a widget) takes
// the listener with it when it goes. Safe from inside a notification: a listener may unsubscribe
// itself or any other (one removed before its turn is not called), subscribe new ones (heard from
// the next notification on), notify again, or destroy the subject (the rest are then skipped).
// One thread, the loop's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class ListenerTable {  // a subject's listeners, as a Subscription sees them
  public:
    virtual ~ListenerTable() = default;
    virtual void remove(std::uint64_t id) = 0;  // that listener is no longer called
};
}  // namespace detail

// One listener's place at a subject. Moving it keeps the listener; destroying or resetting it
// removes the listener. It may outlive its subject.
class Subscription {
  public:
    Subscription() = default;  // subscribed to nothing
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;  // removes the listener it held before
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();         // removes the listener now; nothing when it is gone already
    bool active() const;  // the listener is still subscribed to a subject that lives

  private:
    template <class... Args>
    friend class Subject;
    Subscription(std::weak_ptr<detail::ListenerTable> table, std::uint64_t id)
        : table_(std::move(table)), id_(id) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Subject {
  public:
    using Listener = std::function<void(Args...)>;

    Subject() : table_(std::make_shared<Table>()) {}
    ~Subject() { table_->alive = false; }  // a notification under way stops after its current listener
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Heard by every later notification, until the returned handle goes.
    [[nodiscard]] Subscription subscribe(Listener listener) {
        const std::uint64_t id = table_->nextId++;
        table_->entries.push_back({id, std::make_shared<const Listener>(std::move(listener))});
        return Subscription(table_, id);
    }

    // Calls the listeners subscribed when it starts, in order, skipping any removed meanwhile.
    void notify(Args... args) {
        // Kept here, not reached through `this`: a listener may destroy the subject.
        const std::shared_ptr<Table> table = table_;
        const std::size_t count = table->entries.size();
        ++table->notifying;
        for (std::size_t i = 0; i < count && table->alive; ++i) {
            // Held while it runs: a listener that unsubscribes itself finishes its own call.
            const std::shared_ptr<const Listener> listener = table->entries[i].listener;
            if (listener) (*listener)(args...);
        }
        if (--table->notifying == 0) table->dropRemoved();
    }

    std::size_t listenerCount() const {  // listeners still subscribed
        std::size_t n = 0;
        for (const auto& e : table_->entries) n += e.listener ? 1 : 0;
        return n;
    }

  private:
    struct Table final : detail::ListenerTable {
        struct Entry {
            std::uint64_t id;
            std::shared_ptr<const Listener> listener;  // null once removed during a notification
        };
        std::vector<Entry> entries;  // in subscription order
        std::uint64_t nextId = 1;
        int notifying = 0;  // notifications under way (a listener may notify again)
        bool alive = true;  // false once the subject is destroyed

        void remove(std::uint64_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id != id) continue;
                // While notifying, places stay put: the loop walks them by index.
                if (notifying > 0)
                    it->listener.reset();
                else
                    entries.erase(it);
                return;
            }
        }
        void dropRemoved() {
            std::erase_if(entries, [](const Entry& e) { return !e.listener; });
        }
    };
    std::shared_ptr<Table> table_;
};

}  // namespace engine
