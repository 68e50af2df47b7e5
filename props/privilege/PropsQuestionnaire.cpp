/*
 * Builds a questionnaire inside a page cell and drives it from fetch to submit. A fetched model is
 * stored in mainModel_, and show() lays the page out from it in one of three states: completed
 * notice, form, or one question at a time. Taps change the model first and the question area is
 * then rebuilt from it, so the model rather than the views holds the choices. Button taps and the
 * delayed advance after a single choice both pass through btnClick, which leads to next() and, at
 * the end of a step, to submitAnswer() and send(). Asynchronous callbacks hold weak references,
 * and server replies move to the main queue before they touch any state.
 */
#include "props/privilege/PropsQuestionnaire.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/core/QuestionnaireAnswers.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPageLoad.h"
#include "props/screens/VZJHVoucherRuleView.h"

namespace {

// kFormStep is compared with the model's steps value; the other three are compared with the types
// value of a single question.
constexpr long kFormStep = 3;
constexpr long kSingleChoice = 1;
constexpr long kMultipleChoice = 2;
constexpr long kFreeText = 4;
// 7/15: the share of a line that the 7-point line spacing adds at the 15-point
// design font.
constexpr double kSpacingShare = 0.4667;
const ui::Color kTextColour = ui::Color::rgb(122, 91, 64);

// The cap insets are half the image's size on each side, so a 40 by 30 image gets 15, 20, 15, 20
// and its corners keep their shape while the middle stretches. An image that can't be loaded comes
// back as null, and the callers pass that on to the image view.
std::shared_ptr<const ui::Image> stretchable(const std::string& name) {
    auto image = ui::Image::named(name);
    if (!image) return image;
    const ui::Size size = image->size();
    return image->resizable({size.height / 2, size.width / 2, size.height / 2, size.width / 2});
}

// Measures plain text with no paragraph style, so the result leaves out line spacing; callers that
// draw with spacing add a share for it. The width is held at 1 or more because frames computed on
// a very small page could make it zero or negative. Rounding up keeps the last line from being cut
// by a fraction of a point.
double measuredHeight(const std::string& text, const ui::Font& font, double width) {
    ui::TextLayout layout(text, font);
    layout.setWidth(std::max(1.0, width));
    layout.setNumberOfLines(0);
    return std::ceil(layout.size().height);
}

ui::ParagraphStyle spacing(double points) {
    ui::ParagraphStyle style;
    style.lineSpacing = points;
    return style;
}

// A step outside 1 to 3 adds nothing, so the title is then the bare "问卷调查".
std::string stepSuffix(long step) {
    switch (step) {
        case 1: return "·一";
        case 2: return "·二";
        case 3: return "·三";
        default: return "";
    }
}

}  // namespace

// Construction takes two stages because drawIt hands out weak_from_this(), which is empty until a
// shared_ptr owns the object. Calling drawIt from the constructor would give every button and
// observer a dead reference. The constructor is private, hence new here instead of make_shared.
std::shared_ptr<PropsQuestionnaire> PropsQuestionnaire::make(bool landscape, const std::shared_ptr<PropsPageCell>& page,
                                                             Header header) {
    std::shared_ptr<PropsQuestionnaire> questionnaire(new PropsQuestionnaire(landscape, page, std::move(header)));
    questionnaire->drawIt(*page->contentView());
    // load_ has to be set before the first requestData, which uses it without a null check. Its
    // retry callback is weak, since the questionnaire owns load_ and a strong capture could keep
    // both alive.
    questionnaire->load_ = PropsPageLoad::make(
        page, *questionnaire->header_.nosetLabel,
        landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale(),
        [weak = std::weak_ptr<PropsQuestionnaire>(questionnaire)] {
            if (auto self = weak.lock()) self->requestData();
        });
    return questionnaire;
}

PropsQuestionnaire::PropsQuestionnaire(bool landscape, const std::shared_ptr<PropsPageCell>& page, Header header)
    : landscape_(landscape), page_(page), header_(std::move(header)) {}

PropsQuestionnaire::~PropsQuestionnaire() { pendingNext_.cancel(); }

// Design values become screen points through this pair of overloads, chosen by the orientation
// fixed at construction. Raw numbers mixed with s() values in one frame would drift apart on
// screens whose scale is not 1.
double PropsQuestionnaire::s(double v) const { return landscape_ ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }

ui::Rect PropsQuestionnaire::s(const ui::Rect& r) const {
    return landscape_ ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
}

std::string PropsQuestionnaire::optionLetter(long position) {
    std::string letters;
    // This is base 26 without a zero digit, which is why 1 is subtracted before both the remainder
    // and the division. Position 26 gives 25, so "Z", and then n becomes 0. Position 28 gives 27 %
    // 26 = 1, so "B", then n = 27 / 26 = 1 puts "A" in front: "AB". Zero or a negative position
    // yields an empty string.
    for (long n = position; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// The same styled title is set for the disabled state, so a greyed button keeps its outlined
// lettering and differs by its background image.
void PropsQuestionnaire::setTitle(ui::Button& button, const std::string& title) const {
    const ui::AttributedString styled = PropsGiftLooks::outlined(
        title, ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(14)), ui::Color::white(), -2, PropsGiftLooks::outline());
    button.setAttributedTitle(styled, ui::kControlStateNormal);
    button.setAttributedTitle(styled, ui::kControlStateDisabled);
}

// The tag is captured by value and is the sole thing that tells the buttons apart in btnClick. The
// weak capture avoids a cycle, because the questionnaire owns the buttons that own these handlers.
std::shared_ptr<ui::Button> PropsQuestionnaire::makeButton(const std::string& title, int tag) {
    auto button = std::make_shared<ui::Button>();
    button->setTag(tag);
    button->setBackgroundImage(ui::Image::named(PropsGiftLooks::kActiveImage), ui::kControlStateNormal);
    button->setBackgroundImage(ui::Image::named(PropsGiftLooks::kGreyImage), ui::kControlStateDisabled);
    setTitle(*button, title);
    button->addTarget(
        [weak = weak_from_this(), tag](ui::Control&) {
            if (auto self = weak.lock()) self->btnClick(tag);
        },
        ui::kControlEventTouchUpInside);
    return button;
}

// Creates the view tree once; later fetches reuse it and change frames, texts and hidden flags.
// Apart from the rule button, the views made here have no frame until a model arrives. The count
// label and the question scroll sit inside contentBg_, while the form's scroll is a sibling of
// contentBg_, so hiding contentBg_ does not hide the form.
void PropsQuestionnaire::drawIt(ui::View& content) {
    ruleBtn_ = makeButton("规 则", kRuleTag);
    ruleBtn_->setFrame(s(landscape_ ? ui::Rect{400, 73, 75, 26} : ui::Rect{265, 65, 75, 26}));
    content.addSubview(ruleBtn_);
    // initView0 reads this font back to measure and style the rules text, so it must be set before
    // a model is shown.
    header_.ruleLabel->setFont(ui::Font::systemFont(s(11)));
    header_.ruleLabel->setTextColor(ui::Color::rgb(197, 64, 29));

    shopBg_ = std::make_shared<ui::ImageView>(stretchable("VADUVIVO.bundle/gifts/bg_voucher.png"));
    shopBg_->setUserInteractionEnabled(true);
    // Stays hidden until a step is shown; requestData's failure check reads this flag to learn
    // whether the page has content.
    shopBg_->setHidden(true);
    content.addSubview(shopBg_);
    nextBtn_ = makeButton(kNextTitle, kNextTag);
    shopBg_->addSubview(nextBtn_);
    contentTitleLabel_ = std::make_shared<ui::Label>();
    contentTitleLabel_->setFont(ui::Font::systemFont(s(9)));
    contentTitleLabel_->setTextColor(kTextColour);
    shopBg_->addSubview(contentTitleLabel_);
    lastBtn_ = makeButton("上一题", kLastTag);
    shopBg_->addSubview(lastBtn_);
    contentBg_ = std::make_shared<ui::ImageView>(stretchable("VADUVIVO.bundle/gifts/bg_questionaire_content.png"));
    contentBg_->setUserInteractionEnabled(true);
    shopBg_->addSubview(contentBg_);
    informationScroll_ = std::make_shared<ui::ScrollView>();
    informationScroll_->setClipsToBounds(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak = weak_from_this()](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->endAllEditing();
    });
    // Without this, a recognized tap would cancel the touch for the view beneath it, and a tap on
    // a text field in the form might not reach the field.
    tap->setCancelsTouchesInView(false);
    informationScroll_->addGestureRecognizer(tap);
    shopBg_->addSubview(informationScroll_);
    countLabel_ = std::make_shared<ui::Label>();
    countLabel_->setFont(ui::Font::systemFont(s(14)));
    countLabel_->setTextColor(kTextColour);
    countLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentBg_->addSubview(countLabel_);
    contentScroll_ = std::make_shared<ui::ScrollView>();
    contentScroll_->setClipsToBounds(true);
    contentBg_->addSubview(contentScroll_);

    auto& centre = base::NotificationCenter::defaultCenter();
    observations_.push_back(centre.observe(ui::kKeyboardWillShowNotification, [weak = weak_from_this()](const base::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n);
    }));
    observations_.push_back(centre.observe(ui::kKeyboardWillHideNotification, [weak = weak_from_this()](const base::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillHide(n);
    }));
}

void PropsQuestionnaire::bind() {
    cancelPendingNext();
    // Status 0 alone does not count as an open step: steps must be nonzero as well, otherwise a
    // fetch goes out.
    const bool openStep = QuestionnaireAnswers::number(mainModel_.status) == 0 &&
                          QuestionnaireAnswers::number(mainModel_.steps) != 0;
    if (!openStep) requestData();
}

void PropsQuestionnaire::requestData() {
    cancelPendingNext();
    auto page = page_.lock();
    if (!page) return;
    // Only the latest fetch is shown: an earlier one answered last would show a step
    // the server has left.
    const PropsPageLoad::Token fetch = load_->begin();
    auto weak = weak_from_this();
    // The reply may come on another queue, so it is posted to the main queue with its own copy of
    // the model. The token is checked after that hop, not before, because a newer fetch can begin
    // while the block is waiting.
    page->viewModel()->getQuestionAireWithInfoModel(
        page->userInfo(),
        [weak, fetch](const VZJHQuestionAireModel& model) {
            base::Dispatch::main().async([weak, fetch, model] {
                auto self = weak.lock();
                if (self && self->load_->isCurrent(fetch)) self->show(model);
            });
        },
        load_->failure(fetch, [weak] {
            auto self = weak.lock();
            // True when neither the step box nor the notice is visible. show() leaves exactly one
            // of the two visible, so after a shown reply a failing refresh finds content on the
            // page.
            return self && self->shopBg_->isHidden() && self->header_.nosetLabel->isHidden();
        }));
}

// The order matters: the model is stored first because the layout reads it, and initView0 then
// gives shopBg_ its frame, from whose bounds initView and questionaire_view2 place their views.
// Replacing the model also discards the choices made in the old one.
void PropsQuestionnaire::show(const VZJHQuestionAireModel& model) {
    cancelPendingNext();
    mainModel_ = model;
    initView0();
    if (QuestionnaireAnswers::number(mainModel_.status) == 1) {
        shopBg_->setHidden(true);
        header_.nosetLabel->setText(kCompletedNotice);
        header_.nosetLabel->setHidden(false);
        return;
    }
    shopBg_->setHidden(false);
    nextBtn_->setHidden(false);
    header_.nosetLabel->setHidden(true);
    const bool form = QuestionnaireAnswers::number(mainModel_.steps) == kFormStep;
    // The two layouts share shopBg_ and nextBtn_, so everything else is switched in both
    // directions; a form step may follow a question step and the reverse.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{contentTitleLabel_, lastBtn_, contentBg_, countLabel_,
                                                                   contentScroll_}) {
        view->setHidden(form);
    }
    informationScroll_->setHidden(!form);
    if (form) {
        questionaire_view2();
        return;
    }
    // A new model starts at its first question. The title is set again because the form and the
    // last question leave the submit title on the shared button.
    currentIndex_ = 0;
    setTitle(*nextBtn_, kNextTitle);
    initView();
    questionaire_view1();
}

// Stacks the page from top to bottom: title, rules below the title, and the box in the space that
// remains. Each frame is derived from the one before, so a longer rules text makes the box start
// lower and shrink.
void PropsQuestionnaire::initView0() {
    header_.tipLabel->setText(kThanks);
    ui::Label& title = *header_.titleLabel;
    title.setText("问卷调查" + stepSuffix(QuestionnaireAnswers::number(mainModel_.steps)));
    if (landscape_) {
        // The huge limits let the title take its natural size on one line. In portrait the title
        // keeps the frame it already has.
        const ui::Size size = title.sizeThatFits({1e6, 1e6});
        title.setFrame({s(30), s(62), size.width, size.height});
    }
    ui::Label& rule = *header_.ruleLabel;
    const std::string contents = mainModel_.contents.value_or("");
    rule.setNumberOfLines(0);
    rule.setAttributedText(
        ui::AttributedString(contents, ui::TextAttributes().withFont(rule.font()).withParagraphStyle(spacing(7))));
    const double k = landscape_ ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    const ui::Rect t = title.frame();
    const double ruleX = t.x();
    const double ruleY = t.maxY() + s(landscape_ ? 5 : 20);
    // In landscape the rules end at design x 360 wherever the title starts; in portrait they end
    // 10 design points before the rule button, so the text does not run under it.
    const double ruleWidth = landscape_ ? s(360) - t.x() : ruleBtn_->frame().x() - t.x() - s(10);
    // The measured height has no line spacing, so a share that grows with the screen scale is
    // added. At scale 1 a measured 30 becomes about 44.
    const double ruleHeight = measuredHeight(contents, rule.font(), ruleWidth) * (1 + kSpacingShare * k);
    rule.setFrame({ruleX, ruleY, ruleWidth, ruleHeight});
    const double top = ruleY + ruleHeight + s(10);
    if (landscape_) {
        // Landscape runs from the page's content edge to the rule button's right edge and down to
        // design y 367. Portrait instead fills the gap down to the thanks line, inset by 10 design
        // points on both sides.
        shopBg_->setFrame({header_.contentLeft, top, ruleBtn_->frame().maxX() - header_.contentLeft, s(367) - top});
    } else {
        const ui::Rect tip = header_.tipLabel->frame();
        shopBg_->setFrame({tip.x() + s(10), top, tip.width() - s(20), tip.y() - top});
    }
}

void PropsQuestionnaire::initView() {
    const double w = shopBg_->bounds().width();
    const double h = shopBg_->bounds().height();
    contentTitleLabel_->setFrame({s(16), s(9), w - s(26), s(12)});
    const std::string title = mainModel_.questionTitle.value_or("");
    // The first characters of the title are drawn larger. Attribute ranges count UTF-16 units, not
    // bytes, and the length is capped by the text: a title of 3 units gets the range 0 to 3, and
    // an empty one a zero-length range.
    const size_t headLength = std::min<size_t>(4, base::utf16Length(title));
    ui::AttributedString styled(title, ui::TextAttributes().withFont(ui::Font::systemFont(s(9))));
    styled.addAttributes(ui::TextAttributes().withFont(ui::Font::systemFont(12)), {0, headLength});
    contentTitleLabel_->setAttributedText(styled);
    nextBtn_->setFrame({w / 2 + s(10), h - s(39), s(75), s(26)});
    // The pair is centred with a gap of 20. In design units with w = 300, next covers 160 to 235,
    // and moving it 95 to the left puts previous at 65 to 140.
    lastBtn_->setFrame(nextBtn_->frame().offsetBy(-s(95), 0));
    lastBtn_->setEnabled(false);
    const double contentTop = contentTitleLabel_->frame().maxY() + s(landscape_ ? 5 : 0);
    // The content box fills the height between the title line and the buttons, so nextBtn_ must
    // have its frame by now.
    contentBg_->setFrame({contentTitleLabel_->frame().x(), contentTop, contentTitleLabel_->frame().width(),
                          nextBtn_->frame().y() - contentTop});
    const double cw = contentBg_->bounds().width();
    const double ch = contentBg_->bounds().height();
    countLabel_->setFrame({cw - s(115), ch - s(landscape_ ? 30 : 35), s(100), s(15)});
    const double scrollTop = s(landscape_ ? 10 : 20);
    // The scroll ends where the count label begins, so long questions scroll above the counter
    // instead of behind it.
    contentScroll_->setFrame({s(5), scrollTop, cw - s(10), countLabel_->frame().y() - scrollTop});
}

// A missing list counts as zero, so code that has checked an index against this count can
// dereference mainModel_.list without a further test.
size_t PropsQuestionnaire::questionCount() const { return mainModel_.list ? mainModel_.list->size() : 0; }

std::shared_ptr<ui::Label> PropsQuestionnaire::addQuestionLabel(const std::string& text, double y,
                                                                const std::string& prefix,
                                                                std::shared_ptr<const ui::Image> image) {
    const double width = contentScroll_->bounds().width() - s(15);
    auto label = std::make_shared<ui::Label>(ui::Rect{s(10), y, width, 0});
    label->setNumberOfLines(0);
    label->setTextColor(kTextColour);
    label->setFont(ui::Font::systemFont(s(11)));
    ui::AttributedString styled(text, ui::TextAttributes().withParagraphStyle(spacing(5)));
    if (!prefix.empty()) {
        const double prefixSize = landscape_ ? 14 : s(14);
        // The prefix supplies a length, not a match: that many leading UTF-16 units of the text
        // get the larger font. Capping at the text's own length keeps the range valid when the
        // prefix is longer.
        styled.addAttributes(ui::TextAttributes().withFont(ui::Font::systemFont(prefixSize)),
                             {0, std::min(base::utf16Length(prefix), base::utf16Length(text))});
    }
    if (image) {
        const ui::Font& font = label->font();
        const ui::Size size = image->size();
        // The image is drawn as tall as a line of text and keeps its proportions: a 40 by 20 image
        // on a 13-point line becomes 26 wide. An image without height gets a square, which avoids
        // a division by zero. The width and height in this block belong to the image and hide the
        // label's width, which is used again below.
        const double height = font.lineHeight();
        const double width = size.height > 0 ? height * size.width / size.height : height;
        ui::TextAttachment attachment{image, {5, font.descender(), width, height}};
        styled.append(ui::AttributedString::withAttachment(attachment));
    }
    label->setAttributedText(styled);
    // The measurement sees plain text, so three extra characters hold room for the appended image;
    // without them a line that the image pushes over the edge would not be counted.
    double height = measuredHeight(image ? text + "123" : text, label->font(), width);
    // Labels without a prefix get the line-spacing share on top: a measured 14 at scale 1 becomes
    // about 20.5. The next label starts at this one's bottom edge, so the value also sets the
    // distance between options.
    if (prefix.empty()) {
        const double k = landscape_ ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
        height = std::ceil(height) * (1 + kSpacingShare * k);
    }
    label->setFrame({s(10), y, width, height});
    contentScroll_->addSubview(label);
    return label;
}

// Rebuilds the question area from the model and currentIndex_. It runs after each move and each
// accepted option tap, so a state that must survive has to be in the model, not in these views.
void PropsQuestionnaire::questionaire_view1() {
    countLabel_->setText(base::format("%ld/%ld", currentIndex_ + 1, static_cast<long>(questionCount())));
    // Iterates over a copy of the list, because removing a view changes the parent's own list of
    // subviews.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(contentScroll_->subviews())) view->removeFromSuperview();
    // Dropped so that next() can't read text from the box of an earlier question; a null box
    // counts as empty there.
    answerTextView_.reset();
    const std::string heading = base::format("%@（%@）", mainModel_.questionTitle.value_or(""),
                                             mainModel_.questionContent.value_or(""));
    // From here on, last is the lowest label so far, and the next one is placed at its bottom
    // edge. The heading appears even when the step has no questions.
    auto last = addQuestionLabel(heading, 0, mainModel_.title.value_or(""));
    if (currentIndex_ >= 0 && static_cast<size_t>(currentIndex_) < questionCount()) {
        QuestionModel& question = (*mainModel_.list)[static_cast<size_t>(currentIndex_)];
        last = addQuestionLabel(base::format("%ld. %@", currentIndex_ + 1, question.title.value_or("")),
                                last->frame().maxY(), "");
        if (QuestionnaireAnswers::number(question.types) == kFreeText) {
            // The box takes the rest of the visible scroll height below the question, so its
            // bottom meets the scroll's bottom edge.
            const double top = last->frame().maxY();
            auto box = std::make_shared<ui::ImageView>(
                ui::Rect{s(10), top, last->frame().width(), contentScroll_->bounds().height() - top});
            box->setImage(stretchable("VADUVIVO.bundle/gifts/bg_questionaire_content.png"));
            box->setUserInteractionEnabled(true);
            answerTextView_ = std::make_shared<ui::TextView>(box->bounds().insetBy({10, 10, 10, 10}));
            answerTextView_->setBackgroundColor(ui::Color::rgb(255, 241, 213));
            answerTextView_->setFont(ui::Font::systemFont(11));
            answerTextView_->setDelegate(weak_from_this());
            answerTextView_->setReturnKeyType(ui::ReturnKeyType::Next);
            answerTextView_->setPlaceholder("请输入答案");
            answerTextView_->setPlaceholderColor(ui::Color::lightGray());
            answerTextView_->setInputAccessoryView(textViewAddInputAccessoryView());
            box->addSubview(answerTextView_);
            contentScroll_->addSubview(box);
        } else {
            // value_or returns a copy, which this reference keeps alive for the loop. Changes made
            // through it would be lost; option_tap edits question.options itself.
            const auto& options = question.options.value_or(std::vector<QuestionOptionModel>{});
            for (size_t i = 0; i < options.size(); ++i) {
                const std::string text = base::format("%@. %@", optionLetter(static_cast<long>(i) + 1),
                                                      options[i].content.value_or(""));
                // The picture follows isSelected, so a tap becomes visible through the redraw that
                // option_tap asks for.
                auto image = ui::Image::named(options[i].isSelected ? "VADUVIVO.bundle/gifts/question_select"
                                                                    : "VADUVIVO.bundle/gifts/question_unselect");
                last = addQuestionLabel(text, last->frame().maxY(), "", image);
                last->setTag(kOptionTag + static_cast<int>(i));
                last->setUserInteractionEnabled(true);
                last->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
                    [weak = weak_from_this(), i](ui::GestureRecognizer&) {
                        if (auto self = weak.lock()) self->option_tap(static_cast<long>(i));
                    }));
            }
        }
        // For a free-text question last is still the question's label, so the box does not count
        // towards this height.
        contentScroll_->setContentSize({contentScroll_->bounds().width(), last->frame().maxY() + 5});
        return;
    }
    contentScroll_->setContentSize({contentScroll_->bounds().width(), 5});
}

// Lays out the form with one row per question. There is no moving between questions here, so the
// shared button sits alone in the centre and submits.
void PropsQuestionnaire::questionaire_view2() {
    const double w = shopBg_->bounds().width();
    const double h = shopBg_->bounds().height();
    nextBtn_->setFrame({w / 2 - s(37.5), h - s(39), s(75), s(26)});
    setTitle(*nextBtn_, kSubmitTitle);
    const double top = s(landscape_ ? 20 : 30);
    // The start offset and the amount taken off the height differ by 10 in both orientations (20
    // and 30, or 30 and 40), so the scroll ends 10 design points above the button.
    informationScroll_->setFrame({s(10), top, w - s(20), nextBtn_->frame().y() - s(landscape_ ? 30 : 40)});
    // Old rows must go before new ones are added: submitAnswer finds fields by tag, and leftover
    // rows would carry the same tags.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(informationScroll_->subviews())) view->removeFromSuperview();
    const size_t count = questionCount();
    for (size_t i = 0; i < count; ++i) {
        const double y = s(40) * static_cast<double>(i);
        auto row = std::make_shared<ui::View>(ui::Rect{0, y, w, s(40)});
        const double cx = row->bounds().width() / 2;
        // Label and field meet around the row's centre with a gap of 20 design points: in
        // landscape the label ends at cx - 70 and the field starts at cx - 50, in portrait at cx -
        // 60 and cx - 40.
        auto label = std::make_shared<ui::Label>(landscape_ ? ui::Rect{s(10), s(5), cx - s(80), s(30)}
                                                            : ui::Rect{0, s(5), cx - s(60), s(30)});
        label->setTextAlignment(ui::TextAlignment::Right);
        label->setFont(ui::Font::systemFont(s(11)));
        label->setTextColor(kTextColour);
        label->setText(base::format("%@：", (*mainModel_.list)[i].title.value_or("")));
        row->addSubview(label);
        auto field = std::make_shared<ui::TextField>(landscape_ ? ui::Rect{cx - s(50), s(5), s(200), s(30)}
                                                                : ui::Rect{cx - s(40), s(5), s(150), s(30)});
        field->setBackgroundColor(ui::Color::rgb(243, 222, 157));
        field->setDelegate(weak_from_this());
        field->setReturnKeyType(ui::ReturnKeyType::Done);
        // The tag ties a field to its question: the third question's field is 802, and
        // submitAnswer looks it up by the same sum.
        field->setTag(kFieldTag + static_cast<int>(i));
        row->addSubview(field);
        informationScroll_->addSubview(row);
    }
    informationScroll_->setContentSize({informationScroll_->bounds().width(), s(40) * static_cast<double>(count) + 5});
}

// Records a tap in the model and redraws. The index comes from a recognizer created for an earlier
// drawing, so it is checked against the current question's options before use.
void PropsQuestionnaire::option_tap(long index) {
    if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= questionCount()) return;
    QuestionModel& question = (*mainModel_.list)[static_cast<size_t>(currentIndex_)];
    if (!question.options || index < 0 || static_cast<size_t>(index) >= question.options->size()) return;
    std::vector<QuestionOptionModel>& options = *question.options;
    const long type = QuestionnaireAnswers::number(question.types);
    if (type == kSingleChoice) {
        // Clearing the others first leaves exactly one choice. Tapping the chosen option again
        // keeps it selected and starts the delay anew.
        for (QuestionOptionModel& option : options) option.isSelected = false;
        options[static_cast<size_t>(index)].isSelected = true;
        question.answer = options[static_cast<size_t>(index)].content;
        // One pending next at a time: a later choice replaces it.
        cancelPendingNext();
        // The delay leaves the selection visible for a moment before the page moves on. It goes
        // through btnClick like a real press, so the same checks apply, and on the last question
        // it submits.
        pendingNext_ = base::Dispatch::main().after(kNextDelay, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->btnClick(kNextTag);
        });
    } else if (type == kMultipleChoice) {
        options[static_cast<size_t>(index)].isSelected = !options[static_cast<size_t>(index)].isSelected;
        // The answers are collected again from the flags, so they follow the order of the options
        // and not of the taps: choosing B and then A gives A, B. Deselecting the last one leaves
        // an empty list.
        std::vector<std::string> chosen;
        for (const QuestionOptionModel& option : options) {
            if (option.isSelected) chosen.push_back(option.content.value_or(""));
        }
        question.answerArr = std::move(chosen);
    }
    questionaire_view1();
}

void PropsQuestionnaire::cancelPendingNext() {
    pendingNext_.cancel();
    pendingNext_ = {};
}

void PropsQuestionnaire::btnClick(int tag) {
    switch (tag) {
        case kRuleTag: {
            auto rules = std::make_shared<VZJHVoucherRuleView>();
            rules->setContentString(mainModel_.rules.value_or(""));
            rules->show();
            break;
        }
        case kLastTag:
            cancelPendingNext();
            previous();
            break;
        case kNextTag:
            // A press during the delay must drop the scheduled advance. Otherwise a press 0.1 s
            // after a choice would move on, and the timer 0.2 s later would act on the following
            // question, which the user has hardly seen.
            cancelPendingNext();
            next();
            break;
        default:
            break;
    }
}

void PropsQuestionnaire::previous() {
    if (currentIndex_ <= 0) {
        base::log("已经是第一题啦！");
        return;
    }
    --currentIndex_;
    lastBtn_->setEnabled(currentIndex_ > 0);
    // After a step back at least one question follows, so the button can't be the submit button
    // here.
    setTitle(*nextBtn_, kNextTitle);
    questionaire_view1();
}

// Checks the current question and then either moves on or submits. The form skips these checks
// because submitAnswer checks its fields itself.
void PropsQuestionnaire::next() {
    if (QuestionnaireAnswers::number(mainModel_.steps) == kFormStep) {
        submitAnswer();
        return;
    }
    const size_t count = questionCount();
    // An empty step, or an index past its end, has nothing to answer.
    if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= count) return;
    // Taken by reference, so the free-text answer below is written into mainModel_, from which
    // send() builds the request.
    QuestionModel& question = (*mainModel_.list)[static_cast<size_t>(currentIndex_)];
    if (QuestionnaireAnswers::number(question.types) == kFreeText) {
        const std::string typed = answerTextView_ ? answerTextView_->text() : "";
        if (typed.empty()) {
            propsMessageOverlay().showError(kFillFreeText);
            return;
        }
        question.answer = typed;
    } else {
        const auto& options = question.options.value_or(std::vector<QuestionOptionModel>{});
        // The flags decide here, not the stored answer. none_of is true for an empty list, so a
        // question without options stops with the same message.
        if (std::none_of(options.begin(), options.end(), [](const QuestionOptionModel& o) { return o.isSelected; })) {
            propsMessageOverlay().showError(kChooseOption);
            return;
        }
    }
    // With 3 questions, index 2 submits. The index stays where it is, so after a failed submit the
    // last question is still shown and can be sent again.
    if (static_cast<size_t>(currentIndex_) + 1 == count) {
        base::log("已经是最后一题啦！");
        submitAnswer();
        return;
    }
    ++currentIndex_;
    lastBtn_->setEnabled(true);
    // The title is chosen after the index has moved: with 3 questions, going from index 1 to 2
    // shows the submit title.
    setTitle(*nextBtn_, static_cast<size_t>(currentIndex_) + 1 == count ? kSubmitTitle : kNextTitle);
    questionaire_view1();
}

void PropsQuestionnaire::submitAnswer() {
    cancelPendingNext();
    if (submitting_) return;
    std::vector<std::string> fields;
    if (QuestionnaireAnswers::number(mainModel_.steps) == kFormStep) {
        auto page = page_.lock();
        for (size_t i = 0; i < questionCount(); ++i) {
            // A field that can't be found, or a page that has gone, counts as empty text, so
            // nothing is sent with a gap in it. The first empty field ends the check with a
            // message naming its question, and the collected texts keep the order of the list.
            auto field = page ? std::dynamic_pointer_cast<ui::TextField>(page->viewWithTag(kFieldTag + static_cast<int>(i)))
                              : nullptr;
            const std::string text = field ? field->text() : "";
            if (text.empty()) {
                propsMessageOverlay().showError(
                    base::format("请先填写%@", (*mainModel_.list)[i].title.value_or("")));
                return;
            }
            fields.push_back(text);
        }
    }
    // For steps other than the form the list is empty, and the answers are those stored in the
    // model.
    send(fields);
}

void PropsQuestionnaire::send(const std::vector<std::string>& fields) {
    auto page = page_.lock();
    if (!page) return;
    base::Value params = QuestionnaireAnswers::submitParams(mainModel_, fields);
    // Set before the request goes out, so that a second press finds it already true.
    submitting_ = true;
    auto weak = weak_from_this();
    // After a logout the answers' reply belongs to a role that has gone: nothing
    // shows and no step is fetched for it.
    const PropsLogin login;
    page->viewModel()->submitQuestionAireWithInfoModel(
        page->userInfo(), params,
        [weak, login](const VZJHQuestionAireModel&) {
            base::log(kSubmitted);
            base::Dispatch::main().async([weak, login] {
                auto self = weak.lock();
                // Checked on the main queue at the moment of use, since a logout can happen
                // between the reply and this block.
                if (!self || login.ended()) return;
                propsMessageOverlay().showError(kSubmitted);
                // The next step is not worked out locally; the new fetch brings whatever the
                // server has open now.
                self->requestData();
            });
        },
        // The answers stay as they are, to be sent again; answers the server took
        // already are refused then with its own message.
        [weak, login](const std::optional<std::string>& message) {
            base::Dispatch::main().async([weak, login, message] {
                // A failure that carries no message shows nothing.
                if (weak.lock() && !login.ended() && message) propsMessageOverlay().showError(*message);
            });
        },
        [weak] {
            base::Dispatch::main().async([weak] {
                // Nothing else clears this flag, not even a newly shown model, so further submits
                // depend on this callback. Clearing it on the main queue keeps it on the queue
                // where submitAnswer reads it.
                if (auto self = weak.lock()) self->submitting_ = false;
            });
        });
}

bool PropsQuestionnaire::textFieldShouldBeginEditing(ui::TextField& field) {
    // Remembers the input for keyboardWillShow, which needs to know what to keep visible. The
    // reference is weak because the rows and the text box are removed when the page is redrawn.
    firstResponderTextF_ = field.weak_from_this();
    return true;
}

bool PropsQuestionnaire::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool PropsQuestionnaire::textViewShouldBeginEditing(ui::TextView& view) {
    firstResponderTextF_ = view.weak_from_this();
    return true;
}

std::shared_ptr<ui::View> PropsQuestionnaire::textViewAddInputAccessoryView() {
    const double width = ui::Screen::bounds().width();
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, width, 50});
    bar->setBackgroundColor(ui::Color::gray());
    auto spacer = std::make_shared<ui::View>(ui::Rect{0, 5, width * 0.75, 40});
    bar->addSubview(spacer);
    // The spacer takes three quarters of the bar and the button the rest less a margin of 40: on a
    // 400-point screen it starts at 300 and is 60 wide.
    auto done = std::make_shared<ui::Button>(ui::Rect{width * 0.75, 5, width / 4 - 40, 40});
    done->setTitle("完成");
    done->setTitleColor(ui::Color::blue());
    done->setAccessibilityIdentifier("PropsQuestionnaire.done");
    done->addTarget(
        [weak = weak_from_this()](ui::Control&) {
            if (auto self = weak.lock()) self->textViewHandleSend();
        },
        ui::kControlEventTouchUpInside);
    bar->addSubview(done);
    return bar;
}

void PropsQuestionnaire::textViewHandleSend() { endAllEditing(); }

void PropsQuestionnaire::endAllEditing() {
    if (auto page = page_.lock()) page->endEditing(true);
}

void PropsQuestionnaire::pageTouched() {
    auto input = firstResponderTextF_.lock();
    // Resigns just the remembered input, and only while it is still editing; endAllEditing
    // addresses the whole page instead.
    if (input && input->isFirstResponder()) input->resignFirstResponder();
}

void PropsQuestionnaire::keyboardWillShow(const base::Notification& notification) {
    auto page = page_.lock();
    auto input = firstResponderTextF_.lock();
    if (!page || !input || !input->isFirstResponder()) return;
    // Input and keyboard are both converted to the page's coordinates, because an input sits in
    // nested, possibly scrolled views and their frames could not be compared directly.
    const ui::Rect inputFrame = input->convertRectToView(input->bounds(), page.get());
    const ui::Rect keyboard = page->convertRectFromView(ui::Keyboard::endFrame(notification), nullptr);
    if (keyboard.y() >= inputFrame.maxY()) return;
    ui::Rect frame = page->frame();
    // With the page at 0, a keyboard top at 400 and an input bottom at 450 give y = -60. The input
    // then ends at 390, 10 points above the keyboard.
    frame = {frame.x(), keyboard.y() - inputFrame.maxY() - 10, frame.width(), frame.height()};
    ui::View::animate(ui::Keyboard::animationDuration(notification), [page, frame] { page->setFrame(frame); });
}

void PropsQuestionnaire::keyboardWillHide(const base::Notification& notification) {
    auto page = page_.lock();
    // A page that was not moved up has nothing to undo, so the keyboard's leaving starts no
    // animation.
    if (!page || page->frame().y() >= 0) return;
    ui::Rect frame = page->frame();
    frame = {frame.x(), 0, frame.width(), frame.height()};
    ui::View::animate(ui::Keyboard::animationDuration(notification), [page, frame] { page->setFrame(frame); });
}
