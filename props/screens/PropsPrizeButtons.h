#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/DesignScale.h"
#include "platform/ui/View.h"

// The prize buttons of a cell's prize strip, kept from one bind to the next. A
// button is a small view tree (its images, labels and their texts), and the pages
// bind their rows again on every reply; a row bound anew shows its buttons again
// with the new prizes, and only buttons it did not have yet are made. Buttons set
// their inner frames in design points when made, so all are made anew when the
// orientation has turned since. Main thread only.
template <class Button>
class PropsPrizeButtons {
public:
    // Shows count buttons in strip: the kept ones first, in order, then new ones
    // from make; the kept ones beyond count leave the strip. Each button's frame and
    // prize are the caller's to set.
    const std::vector<std::shared_ptr<Button>>& show(ui::View& strip, size_t count,
                                                     const std::function<std::shared_ptr<Button>()>& make) {
        const bool landscape = ui::DesignScale::statusBarIsLandscape();
        if (landscape != landscape_) dropFrom(0);
        landscape_ = landscape;
        dropFrom(count);
        while (buttons_.size() < count) {
            buttons_.push_back(make());
            strip.addSubview(buttons_.back());
        }
        return buttons_;
    }

private:
    void dropFrom(size_t count) {
        while (buttons_.size() > count) {
            buttons_.back()->removeFromSuperview();
            buttons_.pop_back();
        }
    }

    std::vector<std::shared_ptr<Button>> buttons_;
    bool landscape_ = false;
};
