// The game's alerts: panels with a title, a wrapped message and buttons on the display's alert
// layer. They never hold up the loop; several stack, the newest on top, each closed by its own
// button. The dim layer under each stops touches from reaching anything below it. An alert shown
// with AlertCopies::OneOpen that repeats one already open (same title, message and buttons) is not
// shown again.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class AlertStack : public std::enable_shared_from_this<AlertStack> {
  public:
    explicit AlertStack(std::shared_ptr<UiContext> ctx) : ctx_(std::move(ctx)) {}
    // Opens an alert on top; with OneOpen, an identical open alert makes it a no-op.
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> listener, AlertCopies copies);
    std::vector<AlertInfo> open() const;  // oldest first
    bool press(int button);               // on the newest alert, as a tap would
    bool any() const { return !alerts_.empty(); }

  private:
    struct Alert {
        std::uint64_t id;
        AlertInfo info;
        std::shared_ptr<Group> root;
        std::function<void(int)> listener;
        bool stacked = false;  // shown above another alert: a lighter dim
    };
    void close(std::uint64_t id, int button);
    void build(Alert& alert);        // the alert's root, for the screen as it is now
    void rebuild(std::uint64_t id);  // that alert built again, after the screen changed shape

    std::shared_ptr<UiContext> ctx_;
    std::vector<Alert> alerts_;  // oldest first
    std::uint64_t nextId_ = 1;
};

}  // namespace toolkit
