#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

// What table and collection cells share: a content view that always fills the cell
// and takes the cell's own subviews, a reuse identifier, a one-time setup hook, the
// reuse hook and the selected state (each cell type has its own setSelected). The
// list showing the cell hears its taps.
//
// A view cannot link subviews to itself inside its constructor (it is not yet
// owned by a shared_ptr), so a cell builds its subviews in setupCell(), which runs
// once after construction: when a list first gets the cell, or when the cell is
// first added to a view. Subviews added to contentView() in a constructor are fine.
class ReusableCell : public View {
public:
    explicit ReusableCell(Rect frame = {}, std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    bool isSelected() const { return selected_; }

    // Attaches the content view and runs setupCell(), once.
    void setUpIfNeeded();
    // Called when a list takes this cell from its idle pool to hand it out again.
    virtual void prepareForReuse() {}

    // Set by the list that shows the cell: called when a touch that began on the
    // cell lifts inside it. A drag that the list's pan recognizer took reaches the
    // cell as a cancellation instead, and selects nothing.
    void setTapHandler(std::function<void(ReusableCell&)> handler) { tapHandler_ = std::move(handler); }

    void setFrame(Rect frame) override;
    void setBounds(Rect bounds) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // The cell's own initialisation (build its subviews here).
    virtual void setupCell() {}
    void didMoveToSuperview() override;
    // For the cell types' setSelected.
    void setSelectedState(bool selected);

private:
    friend class ReusePool;
    void fitContentView();

    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::function<void(ReusableCell&)> tapHandler_;
    bool setUp_ = false;
    bool tracking_ = false;
    bool selected_ = false;
};

}  // namespace ui
