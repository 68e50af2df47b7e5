#pragma once

#include "props/core/VZJHQuestionGiftModel.h"
#include "props/screens/PropsScheduledPopUp.h"

// The questionnaire invitation (queue entry "21-<theme>"), shown by the pop-up
// scheduler: the theme's title image over the frame, the content plate, for themes
// "1" and "2" the strip of gifts the server sends (item buttons that take no
// touches, scrolling sideways), the close button and "前往" (to the questionnaire),
// laid out as PropsScheduledPopUp lays them. Leaving by either button first removes
// the invitation's entry (the first one that begins with "21-", every copy of it)
// from the stored queue. Main queue only.
class VZJHQuestionPopView : public PropsScheduledPopUp {
public:
    static constexpr char kQueuePrefix[] = "21-";

    VZJHQuestionPopView();

    // Themes "1" and "2": the theme's title, the content plate and the gift strip.
    void binData(const VZJHQuestionGiftModel& model);
    // Theme "3": its own title and content plate, no gifts.
    void binData3();
    void toQuestionViewClick();

    const std::shared_ptr<ui::Button>& toQuestionView() const { return sureBtn(); }

private:
    void leaveQueue() override;
};
