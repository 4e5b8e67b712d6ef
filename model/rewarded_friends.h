// The rewarded friends `facebookRequests`: friend id text -> true once an invite of theirs earned
// points. It reads as the plain map it holds; every way to change it goes through this class and is
// counted, so that a save can tell at once, without a look at thousands of ids, that there is
// nothing new to write.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace model {

class RewardedFriends {
  public:
    using Map = std::map<std::string, bool>;

    RewardedFriends() = default;
    RewardedFriends(Map ids) : ids_(std::move(ids)) {}  // NOLINT: a map converts, as it reads
    RewardedFriends(const RewardedFriends& other) : ids_(other.ids_) {}
    RewardedFriends& operator=(Map ids) {  // replaces every id
        ids_ = std::move(ids);
        ++changes_;
        return *this;
    }
    // Counted here too: taking the other's count could make a change look like none.
    RewardedFriends& operator=(const RewardedFriends& other) { return *this = other.ids_; }

    bool& operator[](const std::string& id) {  // counted as a change, since the caller may write
        ++changes_;
        return ids_[id];
    }
    void clear() {  // every id gone
        ids_.clear();
        ++changes_;
    }
    void erase(const std::string& id) {  // that id gone, when there
        if (ids_.erase(id)) ++changes_;
    }

    const Map& ids() const { return ids_; }       // the plain map
    operator const Map&() const { return ids_; }  // NOLINT: reads wherever a map is read
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    std::size_t count(const std::string& id) const { return ids_.count(id); }
    Map::const_iterator begin() const { return ids_.begin(); }
    Map::const_iterator end() const { return ids_.end(); }
    std::uint64_t changes() const { return changes_; }  // grows with every change; equal: no change

    friend bool operator==(const RewardedFriends& a, const RewardedFriends& b) { return a.ids_ == b.ids_; }
    friend bool operator==(const RewardedFriends& a, const Map& b) { return a.ids_ == b; }

  private:
    Map ids_;
    std::uint64_t changes_ = 0;
};

}  // namespace model
