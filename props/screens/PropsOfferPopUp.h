#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The stand-in of the questionnaire invitation ("21-<theme>") that the pop-up
// scheduler shows until the questionnaire pages bring their own. A white panel over
// a blurred cover on the main window with a title, the theme, a close button and a
// forward button. Either button first removes the first invitation entry from the
// stored pop-up queue and takes cover and pop-up off, then runs its block: close
// block or pop block. Main queue only.
class PropsOfferPopUp : public ui::View {
public:
    using Block = std::function<void()>;

    static constexpr char kCloseTitle[] = "关闭";
    static constexpr char kForwardTitle[] = "前往";
    explicit PropsOfferPopUp(std::string themeId);

    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setPopBlock(Block block) { popBlock_ = std::move(block); }
    void show();

    const std::string& themeId() const { return themeId_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Button>& forwardBtn() const { return forwardBtn_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    // Removes the entries, takes the pop-up off, then runs block.
    void finish(const Block& block);
    void removeOwnEntries() const;

    std::string themeId_;
    bool finished_ = false;
    Block closeBlock_;
    Block popBlock_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> detailLabel_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Button> forwardBtn_;
};
