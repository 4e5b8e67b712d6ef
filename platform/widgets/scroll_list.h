// The themed scrolling list: rows of one height on a white panel, dragged vertically with the
// finger (no coasting), a scroll bar while dragging, taps reported by row and by right icon.
#pragma once
#include <memory>
#include <vector>

#include "platform/widgets/context.h"
#include "platform/widgets/ui.h"

namespace platform::ui {

class ScrollListImpl final : public ScrollList, public std::enable_shared_from_this<ScrollListImpl> {
public:
    ScrollListImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top, double width,
                   double height, double rowHeight);
    void attach();  // installs the touch handling; once, after it is owned by a shared_ptr
    std::shared_ptr<Group> view() const override { return view_; }
    void setRows(std::vector<ListRow> rows) override;
    const std::vector<ListRow>& rows() const override { return rows_; }
    void clearRows() override;
    double scrollOffset() const override { return offset_; }
    void scrollTo(double offset) override;
    bool scrollBarShown() const override { return scrollBar_ && scrollBar_->visible; }

private:
    bool touch(const TouchEvent& e);
    void endDrag();
    void layout();
    double maxOffset() const;
    void removeRows();

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> view_, background_, rowsGroup_, scrollBar_;
    double width_, height_, rowHeight_;
    std::vector<ListRow> rows_;
    std::vector<std::shared_ptr<DisplayObject>> leftIcons_, rightIcons_;  // per row; null for none
    double offset_ = 0;
    int touchId_ = -1;  // the finger that drags the list, -1 for none
    double dragStartOffset_ = 0;
};

}  // namespace platform::ui
