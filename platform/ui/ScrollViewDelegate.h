#pragma once

namespace ui {

class ScrollView;

// What a scroll view tells its delegate. Every method is optional. Table and
// collection delegates extend this protocol (virtually, so one object can serve
// several lists with one set of scroll callbacks).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The content offset changed, by a drag, a settle or a programmatic set.
    virtual void scrollViewDidScroll(ScrollView&) {}
    // A drag was released and the content has come to rest.
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // An animated setContentOffset (or scroll-to-row/item) has finished.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

}  // namespace ui
