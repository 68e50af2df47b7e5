#pragma once

#include <functional>
#include <memory>

namespace ui {
class Button;
class ImageView;
class View;
}  // namespace ui

// The two-button switch at the top of the portrait pages of menu 9: "Vozu商城"
// (the day-welfare page) and "问卷调查" (the questionnaire). The button of the page
// shown sits on the switch image in brown and does nothing; the other, white, calls
// the action. It shows only while the stored extra sub-menus hold both the
// day-welfare ("211") and the questionnaire ("21") entries; with none stored it keeps
// its state (shown when new). Main queue only.
class PropsDaySwitch {
public:
    static constexpr char kDayWelfareTitle[] = "Vozu商城";
    static constexpr char kQuestionnaireTitle[] = "问卷调查";

    // Adds the switch to content; questionnaireShown: the page is the questionnaire.
    PropsDaySwitch(ui::View& content, bool questionnaireShown, std::function<void()> action);

    // Shows or hides the switch by the stored extra sub-menus.
    void refresh();

    const std::shared_ptr<ui::ImageView>& switchBg() const { return switchBg_; }
    const std::shared_ptr<ui::Button>& switchBtn0() const { return switchBtn0_; }
    const std::shared_ptr<ui::Button>& switchBtn1() const { return switchBtn1_; }

private:
    std::shared_ptr<ui::ImageView> switchBg_;
    std::shared_ptr<ui::Button> switchBtn0_;
    std::shared_ptr<ui::Button> switchBtn1_;
};
