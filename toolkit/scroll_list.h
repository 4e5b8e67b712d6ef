// The themed scrolling list: rows of one height on a white panel, dragged vertically with the
// finger; flicked, it coasts and slows down as phone lists do and stops at the ends. A scroll bar
// shows while it moves; taps are reported by row and by right icon.
#pragma once
#include <memory>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/fling.h"
#include "toolkit/ui.h"

namespace toolkit {

class ScrollListImpl final : public ScrollList, public std::enable_shared_from_this<ScrollListImpl> {
  public:
    static constexpr double kIconSize = 32;  // side of a row's left and right icons

    ScrollListImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top, double width,
                   double height, double rowHeight);
    ~ScrollListImpl() override;
    void attach();  // installs the touch handling; once, after it is owned by a shared_ptr
    std::shared_ptr<Group> view() const override { return view_; }
    void setRows(std::vector<ListRow> rows) override;
    const std::vector<ListRow>& rows() const override { return rows_; }
    void clearRows() override;
    double scrollOffset() const override { return offset_; }
    void scrollTo(double offset) override;
    void setHeight(double height) override;
    bool scrollBarShown() const override { return scrollBar_ && scrollBar_->visible; }
    std::shared_ptr<DisplayObject> rightIcon(int row) const override;
    double rightIconLeft() const override { return rightIconX() - kIconSize / 2; }

  private:
    struct Piece {  // a drawn part of a row, as the row was handed over, to cut at the top edge
        std::shared_ptr<DisplayObject> object;
        bool inRowContent = false;  // in the row's content group (else in the rows group, as icons are)
        bool visible = true;
        double y = 0, height = 0;          // as handed over
        double partY = 0, partHeight = 1;  // pictures only
    };
    static Piece pieceOf(const std::shared_ptr<DisplayObject>& object, bool inRowContent);
    static bool cuttable(const DisplayObject& o);  // a picture or a filled box, upright
    static void restore(Piece& piece, double shift);
    static void cutAtTop(Piece& piece, double edge, double shift);

    bool touch(const TouchEvent& e);
    void endDrag();
    void startCoasting();  // after a flick: a frame listener moves the rows until the coast stops
    void stopCoasting();
    void coast();  // one frame of the coast, by the time since the release
    double now() const { return ctx_->timers.clock().millis(); }
    void layout();
    double maxOffset() const;
    double rightIconX() const;  // the right icons' centre

    void removeRows();
    void makeScrollBar();  // for the rows and height as they are now; none when nothing scrolls

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> view_, background_, rowsGroup_, scrollBar_;
    double width_, height_, rowHeight_;
    std::vector<ListRow> rows_;
    std::vector<std::shared_ptr<DisplayObject>> leftIcons_, rightIcons_;  // per row; null for none
    std::vector<std::vector<Piece>> pieces_;                              // per row
    double offset_ = 0;
    int touchId_ = -1;  // the finger that drags the list, -1 for none
    double dragStartOffset_ = 0;
    bool stoppedCoast_ = false;  // the dragging touch began by stopping a coast: it is no tap
    Fling fling_;
    FrameListenerId coasting_ = 0;
};

}  // namespace toolkit
