#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The stand-in of the three offer pop-ups that the pop-up scheduler shows until the
// gift and questionnaire pages bring their own: the level-reached offer (queue entry
// "7"), the time-limited offer ("2", closing itself after 5 s with the seconds left
// shown) and the questionnaire invitation ("21-<theme>"). A white panel over a
// blurred cover on the main window with a title, a line of detail, a close button
// and a forward button. Either button first removes the pop-up's own entries from
// the stored pop-up queue and takes cover and pop-up off, then runs its block: close
// block or pop block. Main queue only.
class PropsOfferPopUp : public ui::View {
public:
    enum class Kind { LimitBuy, LimitTime, Question };
    using Block = std::function<void()>;

    static constexpr char kCloseTitle[] = "关闭";
    static constexpr char kForwardTitle[] = "前往";
    static constexpr char kAutoCloseKey[] = "LimitTimePopClose";
    static constexpr double kAutoCloseSeconds = 5;

    // detail: the offered items (level-reached offer) or the theme (invitation).
    PropsOfferPopUp(Kind kind, std::string detail);

    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
    void setPopBlock(Block block) { popBlock_ = std::move(block); }
    void show();

    Kind kind() const { return kind_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::Button>& forwardBtn() const { return forwardBtn_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    // Removes the entries, takes the pop-up off, then runs block.
    void finish(const Block& block);
    void removeOwnEntries() const;

    Kind kind_;
    std::string detail_;
    bool finished_ = false;
    Block closeBlock_;
    Block popBlock_;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> detailLabel_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Button> forwardBtn_;
};
