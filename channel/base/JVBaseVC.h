#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

// The base screen of the channel SDK (login window, web pages, pay screens): the
// SDK's back button and title views, and text fields that end editing on the return
// key. A touch on the screen's view ends all editing. Main queue.
class JVBaseVC : public ui::ViewController, public ui::TextFieldDelegate {
public:
    static constexpr int kTitleViewTag = 10001;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The back button (the bundle image "JV_nav_back") as the left bar item; it runs
    // popAction.
    void createLeftItem();
    // An empty left bar item.
    void hiddenLeftBtn();
    void hiddenNavBar(bool hidden);
    // A title view of 120 x 30 (tag 10001): the title in bold 20 with a 20 x 20 image
    // at its left.
    void SetBarTitleViewWithTitle(const std::string& title, std::shared_ptr<const ui::Image> image);
    // titlelable shows the text and becomes the title view.
    void setTitle(const std::string& title) override;
    // Leaves the screen: dismisses the navigation controller when this is its only
    // screen, else pops.
    virtual void popAction();

    // Made on each appearance.
    std::shared_ptr<ui::Label> titlelable;

    // Text-field delegate: the return key ends editing of its field.
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
};
