#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class TextView;
}  // namespace ui

// The channel server's notice after login. Storyboard "JVUserShow", identifier
// "JVNoticeVC"; main queue.
class JVNoticeVC : public ui::ViewController {
public:
    using HiddenBlock = std::function<void(JVNoticeVC& notice)>;

    void loadView() override;
    // The close button: runs noticeHiddenBlock with this controller.
    void doCloseBtnClick();

    std::shared_ptr<ui::TextView> textView;
    std::shared_ptr<ui::Button> closeBtn;
    HiddenBlock noticeHiddenBlock;
};
