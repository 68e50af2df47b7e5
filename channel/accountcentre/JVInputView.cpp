#include "channel/accountcentre/JVInputView.h"

#include "channel/accountcentre/JVStickerKeyboard.h"

std::shared_ptr<JVInputView> JVInputView::create(ui::Rect frame) {
    auto view = std::make_shared<JVInputView>(Key{}, frame);
    view->addSubview(view->bgView());
    view->addSubview(view->textView());
    view->addSubview(view->emojiBtn());
    view->addSubview(view->sendBtn());
    return view;
}

JVInputView::JVInputView(Key, ui::Rect frame) : View(frame) { setBackgroundColor(ui::Color::white()); }

JVInputView::~JVInputView() = default;

double JVInputView::heightThatFits() const { return kIdleHeight; }

std::string JVInputView::plainText() const { return textView_ ? textView_->text() : std::string(); }

void JVInputView::clearText() {
    if (textView_) textView_->setText({});
}

void JVInputView::changeKeyboardTo(unsigned type) { keyboardType_ = type; }

bool JVInputView::isEditingText() const { return textView_ && textView_->isEditing(); }

bool JVInputView::resignFirstResponder() {
    keepsPreModeTextViewWillEdited_ = true;
    return textView_ ? textView_->resignFirstResponder() : true;
}

void JVInputView::setFrame(ui::Rect frame) { View::setFrame(frame); }

void JVInputView::setFrame(ui::Rect frame, bool) { setFrame(frame); }

const std::shared_ptr<ui::TextView>& JVInputView::textView() {
    if (!textView_) {
        textView_ = std::make_shared<ui::TextView>(bounds());
        textView_->setDelegate(std::static_pointer_cast<JVInputView>(shared_from_this()));
    }
    return textView_;
}

const std::shared_ptr<ui::TouchAreaButton>& JVInputView::emojiBtn() {
    if (!emojiBtn_) emojiBtn_ = std::make_shared<ui::TouchAreaButton>();
    return emojiBtn_;
}

const std::shared_ptr<ui::Button>& JVInputView::sendBtn() {
    if (!sendBtn_) sendBtn_ = std::make_shared<ui::Button>();
    return sendBtn_;
}

const std::shared_ptr<ui::View>& JVInputView::bgView() {
    if (!bgView_) bgView_ = std::make_shared<ui::View>();
    return bgView_;
}

const std::shared_ptr<JVStickerKeyboard>& JVInputView::stickerKeyboard() {
    if (!stickerKeyboard_) stickerKeyboard_ = std::make_shared<JVStickerKeyboard>();
    return stickerKeyboard_;
}

const std::shared_ptr<ui::View>& JVInputView::bottomBGView() {
    if (!bottomBGView_) bottomBGView_ = std::make_shared<ui::View>();
    return bottomBGView_;
}

void JVInputView::toggleKeyboardDidClick() {}

void JVInputView::doSendBtnClick() { reportSend(); }

void JVInputView::keyboardWillShow(const base::Notification&) {}

void JVInputView::keyboardWillHide(const base::Notification&) {}

bool JVInputView::textViewShouldBeginEditing(ui::TextView&) { return true; }

bool JVInputView::textViewShouldChangeText(ui::TextView&, ui::TextRange, const std::string&) { return true; }

void JVInputView::textViewDidEndEditing(ui::TextView&) {}

void JVInputView::textViewDidChange(ui::TextView&) {}

void JVInputView::stickerKeyboardDidClickEmoji(JVStickerKeyboard&, const JVEmoji&) {}

void JVInputView::stickerKeyboardDidClickDeleteButton(JVStickerKeyboard&) {}

void JVInputView::stickerKeyboardDidClickSendButton(JVStickerKeyboard&) { reportSend(); }

void JVInputView::layoutSubviews() {}

void JVInputView::draw(cairo_t*) const {}

bool JVInputView::pointInside(ui::Point point) const { return View::pointInside(point); }

void JVInputView::touchesBegan(const ui::Touch& touch) { View::touchesBegan(touch); }

void JVInputView::refreshTextUI() {}

double JVInputView::heightWithLine(int) const { return 0; }

void JVInputView::reportSend() {
    if (auto delegate = delegate_.lock()) delegate->inputViewDidClickSendButton(*this);
}
