#pragma once

#include <memory>

#include "props/screens/VZRightViewCell.h"

class PropsQuestionnaire;

// The landscape questionnaire page of the gift screen (the questionnaire sub-page
// of menu 9): the thanks line as the top tip, the step's title sized to its text,
// the introduction as the rules, the rules button and the content box of
// PropsQuestionnaire. It fetches its questionnaire itself on a bind, whatever the
// menu id, and raises no events.
class VZQuestionnAireCell : public VZRightViewCell {
public:
    using VZRightViewCell::VZRightViewCell;

    void binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) override;
    void touchesBegan(const ui::Touch& touch) override;

    const std::shared_ptr<PropsQuestionnaire>& questionnaire() const { return questionnaire_; }

protected:
    void drawIt() override;

private:
    std::shared_ptr<PropsQuestionnaire> questionnaire_;
};
