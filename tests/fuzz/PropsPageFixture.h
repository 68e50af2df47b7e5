#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/PropsPageRegistry.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace fuzz {

// The props pages as the screens show them, for the fuzz targets: PropsWidgetTest
// (the props SDK set up with every page family registered, its images in the
// bundle, a role) with both extra sub-menus of the day-welfare menu stored (day
// welfare "211", questionnaire "21"), and one content pane at a time on the key
// window.
class PropsPageFixture : public testsupport::PropsWidgetTest {
public:
    struct Page {
        PropsPageRegistry::Kind kind;
        bool landscape;
        std::string menuId;
        long subViewIndex;
    };

    // The page a byte names, in either orientation (bit 0) and with a sub-page
    // index (the higher selectors; a privilege tier, a sub-menu): every menu of the
    // devserver's samples (each has a page of its own), the questionnaire (sub-page
    // 1 of the day-welfare menu) and a menu without a page of each kind.
    Page pageOf(uint8_t selector) const;
    // How many pages pageOf names in one orientation at sub-page 0.
    size_t pageCount() const;
    // Turns the screen to the page's orientation and puts a new pane of the page's
    // kind on the key window, bound to the menu's data as a menu load binds it
    // (through the view model); the page is made, bound, laid out and painted.
    void open(const Page& page, const base::Value& data);
    // Binds the open pane again with the menu's data, as a reload does, and paints.
    void rebind(const base::Value& data);
    // Taps every view of the page and of what the taps bring up (pop-ups,
    // choosers, tips), one after another, each followed by afterTap (when given,
    // once what the tap set off has run) and the time of a confirm's delay; then
    // paints.
    void tapEverything(const std::function<void()>& afterTap = nullptr);
    // Lets the countdowns and animations run on, then takes the pane and whatever
    // the page put on the key window (pop-ups, tips, covers) off it.
    void close();

    using PropsWidgetTest::drain;
    using PropsWidgetTest::loader;

protected:
    void SetUp() override;

private:
    Page page_{};
    std::shared_ptr<PropsContentPane> pane_;
};

}  // namespace fuzz
