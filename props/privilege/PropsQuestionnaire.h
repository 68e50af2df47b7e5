#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Cancellable.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "props/core/VZJHQuestionAireModel.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui
class PropsPageCell;
class PropsPageLoad;

// The logic both questionnaire pages share, built into the page's content view. The
// page fetches the questionnaire itself ("/api/v1/question/list") and shows what the
// server returns: the completed notice (status 1), the field form (step 3: one text
// field per question) or, for any other step, one question at a time with its
// options (single or multiple choice) or a free-text box. Next checks the question,
// moves on and submits the step on the last one; a successful submit shows
// "提交成功" and fetches again, a failed one says why and keeps the answers; after a
// logout a submit's answer does neither. Only the latest fetch's answer is shown;
// a fetch that fails says so (PropsPageLoad), with a retry while the page shows
// nothing.
//
// Every answer is sent once: the 0.3 s "next" that a single-choice tap schedules is
// dropped by another choice, a manual next or previous, a submit, a fetch or a bind,
// and while a submit is in flight no other is sent. Options are lettered A, B, ...
// Z, AA, AB, ... An empty step does nothing on next.
//
// While an input edits, the page moves up so that the input stays above the
// keyboard, and back down when the keyboard goes. Main queue only.
class PropsQuestionnaire : public ui::TextViewDelegate,
                           public ui::TextFieldDelegate,
                           public std::enable_shared_from_this<PropsQuestionnaire> {
public:
    static constexpr char kCompletedNotice[] = "您已完成本轮问卷调查活动！";
    static constexpr char kThanks[] = "感谢您提供宝贵意见，帮助我们更好的提升游戏品质！";
    static constexpr char kNextTitle[] = "下一题";
    static constexpr char kSubmitTitle[] = "提交答案";
    static constexpr char kFillFreeText[] = "请先填写问题答案";
    static constexpr char kChooseOption[] = "请先勾选答案";
    static constexpr char kSubmitted[] = "提交成功";
    static constexpr double kNextDelay = 0.3;
    static constexpr int kRuleTag = 501;
    static constexpr int kLastTag = 502;
    static constexpr int kNextTag = 503;
    static constexpr int kOptionTag = 600;
    static constexpr int kFieldTag = 800;

    // The base page's views the questionnaire fills: the thanks line (top tip or
    // bottom tip), the title, the rules and the completed notice.
    struct Header {
        std::shared_ptr<ui::Label> tipLabel;
        std::shared_ptr<ui::Label> titleLabel;
        std::shared_ptr<ui::Label> ruleLabel;
        std::shared_ptr<ui::Label> nosetLabel;
        double contentLeft;  // points: the left edge of the content box
    };

    static std::shared_ptr<PropsQuestionnaire> make(bool landscape, const std::shared_ptr<PropsPageCell>& page,
                                                    Header header);
    ~PropsQuestionnaire() override;

    // The page's bind: drops a pending next and fetches, unless an open step
    // (status 0, a step other than 0) is shown, whose answers are kept.
    void bind();
    void requestData();
    void btnClick(int tag);
    void option_tap(long index);
    void submitAnswer();
    // A touch on the page outside the inputs: the editing input stops.
    void pageTouched();
    // The "完成" button of the free-text box's toolbar: all editing on the page stops.
    void textViewHandleSend();

    // Option letter of the 1-based position: A to Z, then AA, AB, ...
    static std::string optionLetter(long position);

    const VZJHQuestionAireModel& mainModel() const { return mainModel_; }
    long currentIndex() const { return currentIndex_; }
    const std::shared_ptr<ui::Button>& ruleBtn() const { return ruleBtn_; }
    const std::shared_ptr<ui::ImageView>& shopBg() const { return shopBg_; }
    const std::shared_ptr<ui::Label>& content_title_label() const { return contentTitleLabel_; }
    const std::shared_ptr<ui::ImageView>& content_bg() const { return contentBg_; }
    const std::shared_ptr<ui::Label>& count_label() const { return countLabel_; }
    const std::shared_ptr<ui::ScrollView>& contentScroll() const { return contentScroll_; }
    const std::shared_ptr<ui::ScrollView>& informationScroll() const { return informationScroll_; }
    const std::shared_ptr<ui::Button>& lastBtn() const { return lastBtn_; }
    const std::shared_ptr<ui::Button>& nextBtn() const { return nextBtn_; }
    // The free-text box of the question shown, none for other questions.
    const std::shared_ptr<ui::TextView>& answerTextView() const { return answerTextView_; }
    const std::shared_ptr<PropsPageLoad>& load() const { return load_; }

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textViewShouldBeginEditing(ui::TextView& view) override;

private:
    PropsQuestionnaire(bool landscape, const std::shared_ptr<PropsPageCell>& page, Header header);
    void drawIt(ui::View& content);
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    std::shared_ptr<ui::Button> makeButton(const std::string& title, int tag);
    void setTitle(ui::Button& button, const std::string& title) const;

    void show(const VZJHQuestionAireModel& model);
    void initView0();
    void initView();
    void questionaire_view1();
    void questionaire_view2();
    void next();
    void previous();
    // Sends the step's answers (fields: the form's texts), unless a submit is in flight.
    void send(const std::vector<std::string>& fields);
    void cancelPendingNext();
    size_t questionCount() const;
    // A question label on contentScroll at y, styled with the prefix (and the
    // option's selection image); its height is set.
    std::shared_ptr<ui::Label> addQuestionLabel(const std::string& text, double y, const std::string& prefix,
                                                std::shared_ptr<const ui::Image> image = nullptr);
    std::shared_ptr<ui::View> textViewAddInputAccessoryView();
    void endAllEditing();
    void keyboardWillShow(const base::Notification& notification);
    void keyboardWillHide(const base::Notification& notification);

    bool landscape_;
    std::weak_ptr<PropsPageCell> page_;
    Header header_;
    VZJHQuestionAireModel mainModel_;
    long currentIndex_ = 0;
    bool submitting_ = false;
    std::shared_ptr<PropsPageLoad> load_;  // the fetches; only the latest one's answer is shown
    base::Cancellable pendingNext_;
    std::weak_ptr<ui::View> firstResponderTextF_;
    std::vector<base::NotificationCenter::Registration> observations_;
    std::shared_ptr<ui::Button> ruleBtn_;
    std::shared_ptr<ui::ImageView> shopBg_;
    std::shared_ptr<ui::Label> contentTitleLabel_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::ScrollView> contentScroll_;
    std::shared_ptr<ui::ScrollView> informationScroll_;
    std::shared_ptr<ui::Button> lastBtn_;
    std::shared_ptr<ui::Button> nextBtn_;
    std::shared_ptr<ui::TextView> answerTextView_;
};
