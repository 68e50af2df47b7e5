#pragma once

#include <string>

#include "platform/ui/View.h"

namespace ui {

// A page of a PagingView. A page with a reuse identifier that is not marked
// non-reusable goes back to the paging view's pool when it leaves the view
// (after prepareForReuse), from which dequeueReusablePage hands it out again.
class PagingViewPage : public View {
public:
    explicit PagingViewPage(std::string reuseIdentifier = {}, Rect frame = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    bool isNonreusable() const { return nonreusable_; }
    void setNonreusable(bool nonreusable) { nonreusable_ = nonreusable; }
    // Whether it is the page the paging view shows now.
    bool isFocused() const { return focused_; }

    // Drops what the page showed before it is handed out again.
    virtual void prepareForReuse() {}

private:
    friend class PagingView;

    std::string reuseIdentifier_;
    bool nonreusable_ = false;
    bool focused_ = false;
};

}  // namespace ui
