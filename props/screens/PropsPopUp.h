#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class PropsScreenContainer;

// What the props pop-ups over the game share: a frame image (backBg, which takes
// touches), a close button with the round close image, a confirm button on the
// yellow button image, and the way they show: a blurred cover over the key window's
// bounds that swallows every touch, the pop-up centred on it above. A page's pop-up
// belongs to the props screen in front when it shows: what it puts on the window
// leaves with that screen (PropsScreenContainer::putOnWindow), so it never stays
// over the game once its page is gone. The pop-up scheduler's own pop-ups show over
// the game and belong to no screen. Lengths are design points of the status-bar
// orientation at the moment of the call (s()). Main queue only.
class PropsPopUp : public ui::View {
public:
    static constexpr char kCloseImage[] = "VADUVIVO.bundle/gifts/time_gift_selectclose";
    static constexpr char kSureImage[] = "VADUVIVO.bundle/gifts/pop_litime_btn";

    const std::shared_ptr<ui::Button>& coverView() const { return coverView_; }
    const std::shared_ptr<ui::ImageView>& backBg() const { return backBg_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Button>& sureBtn() const { return sureBtn_; }

    // The confirm buttons' title: "FZCuYuan-M03S" of s(fontSize), brown, with a
    // sharp yellow shadow one point down.
    static ui::AttributedString sureTitle(const std::string& text, double fontSize);

protected:
    enum class Owner { Page, Scheduler };

    // Makes backBg with the image, the close button and the confirm button; the
    // subclass adds and frames them.
    explicit PropsPopUp(const std::string& backImage, Owner owner = Owner::Page);

    static double s(double v) { return ui::DesignScale::ofStatusBar(v); }
    static ui::Rect s(const ui::Rect& r) { return ui::DesignScale::ofStatusBar(r); }

    // Lays the cover over the key window and this pop-up, s(designSize) large,
    // centred on it above the cover. Nothing without a key window. coverColor is the
    // cover's own colour under its blur.
    void showOnKeyWindow(ui::Size designSize, ui::Color coverColor = ui::Color::clear());
    // Lays the cover over window and this pop-up at frame (points) above it.
    void showOnWindow(ui::View& window, ui::Rect frame, ui::Color coverColor = ui::Color::clear());
    // Adds view to window in front, as a part of this pop-up shown: for a page's
    // pop-up, a part of the screen it showed over.
    void putOnWindow(ui::View& window, const std::shared_ptr<ui::View>& view);
    // Takes cover, close button and pop-up off their superviews.
    void removeAll();

private:
    Owner owner_;
    // The screen a page's pop-up showed over, found when it shows.
    std::weak_ptr<PropsScreenContainer> screen_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::ImageView> backBg_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Button> sureBtn_;
};
