#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

// What the three pages of the login window share: two text fields, the agreement
// check button and its two agreement links, the field checks with their toasts and
// the hand-over of the two field texts to the window. The pages log nobody in
// themselves. Built by their nibs (JVLoginNibs); main queue.
class JVLoginPageView : public ui::View, public ui::TextFieldDelegate {
public:
    using LoginBlock = std::function<void(const std::string& first, const std::string& second)>;
    using ProtocolBlock = std::function<void(const std::string& url, const std::string& title)>;

    static constexpr int kUserAgreementTag = 10;

    // Runs once the nib has built the page and bound its actions.
    virtual void awakeFromNib() {}

    // Agreement check button: selected means accepted.
    void doProtocalBtnClick(ui::Button& sender);
    // Tag 10 opens the user agreement, any other tag the privacy agreement.
    void goToWebVc(ui::Button& sender);
    // Ends editing, checks the fields and hands both texts to loginBlock.
    void loginBtnClick();
    // Toasts the first failing check; true when all pass.
    virtual bool isOK() = 0;

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    std::shared_ptr<ui::Button> protocolBtn;
    LoginBlock loginBlock;
    ProtocolBlock protocolBlock;

protected:
    // The page's two fields, in tab order.
    virtual std::shared_ptr<ui::TextField> firstField() const = 0;
    virtual std::shared_ptr<ui::TextField> secondField() const = 0;
    // Each check is (passes, message); the first failing message shows as a toast.
    bool passes(const std::vector<std::pair<bool, const char*>>& checks);
    bool agreed() const;
};
