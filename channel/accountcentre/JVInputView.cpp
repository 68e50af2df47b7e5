/*
 * Keeps a text field, an emoji toggle and a send button in step with the keyboard: keyboard
 * notifications and text changes both end in setFrame(), with the height taken from
 * heightThatFits(). The flag keepsPreModeTextViewWillEdited_ picks the idle height or the measured
 * one, so it has to change before a height is asked for. Typing comes in through
 * textViewDidChange(), and edits from the emoji keyboard are built as attributed text and sent
 * down that same path. The send button, the return key and the emoji keyboard's send key meet in
 * reportSend(), which leaves the posting to the delegate.
 */
#include "channel/accountcentre/JVInputView.h"

#include <algorithm>

#include "channel/accountcentre/JVEmoji.h"
#include "channel/accountcentre/JVStickerKeyboard.h"
#include "channel/base/JVImage.h"
#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kFontSize = 16;
constexpr double kLineSpacing = 5;
// Space above and below the text field: heightThatFits() adds it twice (25) and layoutTextView()
// takes it off again, so both must use the same value.
constexpr double kTextMargin = 12.5;
constexpr double kAnimationDuration = 0.25;
// What the tab bar under a shorter superview adds to the keyboard's rise.
constexpr double kTabBarAllowance = 49;
constexpr double kTabBarAllowanceWithInset = 83;

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
// The second range takes in the skin tones, so a tone with no base before it counts as an emoji of
// its own. Regional indicators lie outside these ranges and match only in pairs.
bool isEmojiBase(char32_t c) {
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F300 && c <= 0x1F77F) || (c >= 0x1F900 && c <= 0x1F9FF);
}

// The UTF-16 length of the whole emoji that ends at caret (a flag, a base with a
// skin tone or the variation selector, or a base alone), taking matches from the
// left without overlaps; 0 when none ends there.
size_t emojiLengthEndingAt(const std::u16string& text, size_t caret) {
    struct Unit {
        char32_t c;
        size_t at, length;
    };
    std::vector<Unit> chars;
    for (size_t i = 0; i < text.size();) {
        const char16_t u = text[i];
        // D83D DE00 decodes to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 with length 2. A surrogate
        // without its partner is kept as a unit of length 1, so the offsets stay UTF-16 offsets
        // into text.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            chars.push_back({0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), i, 2});
            i += 2;
        } else {
            chars.push_back({u, i, 1});
            i += 1;
        }
    }
    // Scanning from the start is what pairs flags correctly: in a row of four regional indicators
    // the pairs are 1-2 and 3-4, so a caret after the fourth yields 4 units, and one after the
    // third yields 0.
    for (size_t k = 0; k < chars.size();) {
        size_t count = 0;
        if (isRegionalIndicator(chars[k].c) && k + 1 < chars.size() && isRegionalIndicator(chars[k + 1].c)) {
            count = 2;
        } else if (isEmojiBase(chars[k].c)) {
            const bool modified = k + 1 < chars.size() && (isSkinTone(chars[k + 1].c) || chars[k + 1].c == 0xFE0F);
            count = modified ? 2 : 1;
        }
        if (count == 0) {
            ++k;
            continue;
        }
        const size_t start = chars[k].at;
        const size_t end = chars[k + count - 1].at + chars[k + count - 1].length;
        if (end == caret) return end - start;
        // The caret lies inside or before this emoji, and later matches end further right still,
        // so none can end at the caret.
        if (end > caret) return 0;
        k += count;
    }
    return 0;
}

}  // namespace

// The sub-views are made here and not in the constructor because textView() calls
// shared_from_this(), which throws until a shared_ptr owns the bar. bgView() goes in first so that
// it lies under the text.
std::shared_ptr<JVInputView> JVInputView::create(ui::Rect frame) {
    auto view = std::make_shared<JVInputView>(Key{}, frame);
    view->addSubview(view->bgView());
    view->addSubview(view->textView());
    view->addSubview(view->emojiBtn());
    view->addSubview(view->sendBtn());
    std::weak_ptr<JVInputView> weak = view;
    auto& center = base::NotificationCenter::defaultCenter();
    // The observers hold the bar weakly: a shared_ptr kept by the notification centre would keep
    // the bar alive, and with it the registration that the bar itself owns.
    view->showObserver_ = center.observe(ui::kKeyboardWillShowNotification, [weak](const base::Notification& n) {
        if (auto bar = weak.lock()) bar->keyboardWillShow(n);
    });
    view->hideObserver_ = center.observe(ui::kKeyboardWillHideNotification, [weak](const base::Notification& n) {
        if (auto bar = weak.lock()) bar->keyboardWillHide(n);
    });
    return view;
}

JVInputView::JVInputView(Key, ui::Rect frame) : View(frame) {
    // Redraws when the size changes, so the hairline from draw() is not stretched as the bar
    // grows.
    setContentMode(ui::ContentMode::Redraw);
    setBackgroundColor(ui::Color::white());
}

JVInputView::~JVInputView() = default;

// Spacing falls only between lines, so four lines have three gaps: with a line height of 19 that
// is 4 * 19 + 3 * 5 = 91.
double JVInputView::heightWithLine(int lines) const {
    const double line = ui::Font::systemFont(kFontSize).lineHeight();
    return lines * line + (lines - 1) * kLineSpacing;
}

// Clamps the laid-out text between one and four lines; longer text scrolls inside the field. With
// a line height of 19, one line gives 19 + 25 = 44 and four or more give 91 + 25 = 116.
double JVInputView::heightThatFits() const {
    if (keepsPreModeTextViewWillEdited_ || !textView_) return kIdleHeight;
    const double used = textView_->textLayout().size().height;
    return std::min(heightWithLine(4), std::max(heightWithLine(1), used)) + 2 * kTextMargin;
}

std::string JVInputView::plainText() const {
    if (!textView_) return {};
    return textView_->attributedText() ? textView_->attributedText()->plainText() : textView_->text();
}

// Ending the editing also brings the bar back to kIdleHeight, through textViewDidEndEditing().
void JVInputView::clearText() {
    textView()->setText({});
    textView_->setFont(ui::Font::systemFont(kFontSize));
    if (isEditingText()) resignFirstResponder();
}

// Swaps the field's input view and the toggle's icon together, then records the type. Asking for
// the current type does nothing, so an open keyboard is not reloaded without need. A value outside
// the enum changes no view but is still recorded.
void JVInputView::changeKeyboardTo(unsigned type) {
    if (type == keyboardType_) return;
    if (type == kKeyboardEmoji) {
        emojiBtn()->setImage(JVImage::sdkImageNamed("jv_tab_emoji1.png"));
        textView()->setInputView(stickerKeyboard());
        textView_->reloadInputViews();
    } else if (type == kKeyboardSystem) {
        emojiBtn()->setImage(JVImage::sdkImageNamed("jv_tab_emoji0.png"));
        textView()->setInputView(nullptr);
        textView_->reloadInputViews();
    } else if (type == kKeyboardNone) {
        // Unlike the other two cases this does not reload the input views: resignFirstResponder()
        // comes here just before the field gives up focus, and the system keyboard should not be
        // loaded on the way out.
        emojiBtn()->setImage(JVImage::sdkImageNamed("jv_tab_emoji0.png"));
        textView()->setInputView(nullptr);
    }
    keyboardType_ = type;
}

bool JVInputView::isEditingText() const { return textView_ && textView_->isEditing(); }

// The idle flag and the keyboard type are set before the field resigns, so whatever the keyboard's
// hiding triggers already measures the idle height. Recording kKeyboardNone also makes the next
// changeKeyboardTo(kKeyboardSystem) take effect instead of returning early.
bool JVInputView::resignFirstResponder() {
    // Keeps the bar alive to the end of the method, as a delegate told that editing ended may let
    // go of it. Outside shared ownership lock() gives null where shared_from_this() would throw.
    auto keep = weak_from_this().lock();
    View::resignFirstResponder();
    keepsPreModeTextViewWillEdited_ = true;
    changeKeyboardTo(kKeyboardNone);
    setNeedsLayout();
    return textView()->resignFirstResponder();
}

// Stretches the white backing from the bar's lower edge to the bottom of the screen on every move.
// A bar ending at 500 on a screen 800 high gets a backing 300 high; inside an animation block the
// two move together.
void JVInputView::setFrame(ui::Rect frame) {
    View::setFrame(frame);
    const double top = frame.maxY();
    bottomBGView()->setFrame({0, top, frame.width(), ui::Screen::bounds().height() - top});
}

void JVInputView::setFrame(ui::Rect frame, bool animated) {
    // Most keystrokes leave the height as it was, and those stop here with no animation and no
    // scrolling.
    if (frame == this->frame()) return;
    textView()->scrollRangeToVisible(textView_->selectedRange());
    const auto apply = [this, frame] {
        setFrame(frame);
        setNeedsLayout();
    };
    if (animated) {
        View::animate(kAnimationDuration, 0, kAnimationBeginFromCurrentState, apply);
    } else {
        apply();
    }
}

// The first call must come after create() has shared the bar, since the delegate is set through
// shared_from_this(). The container inset is zeroed because the margins are already in the frame
// from layoutTextView(); an inset would count them twice.
const std::shared_ptr<ui::TextView>& JVInputView::textView() {
    if (!textView_) {
        textView_ = std::make_shared<ui::TextView>(bounds());
        textView_->setDelegate(std::static_pointer_cast<JVInputView>(shared_from_this()));
        textView_->setBackgroundColor(ui::Color::clear());
        textView_->setFont(ui::Font::systemFont(kFontSize));
        textView_->setReturnKeyType(ui::ReturnKeyType::Send);
        textView_->setEnablesReturnKeyAutomatically(true);
        textView_->setPlaceholder("请输入评论内容");
        textView_->setPlaceholderColor(ui::Color::fromHex("#B4B4B4"));
        textView_->setTextContainerInset({});
    }
    return textView_;
}

const std::shared_ptr<ui::TouchAreaButton>& JVInputView::emojiBtn() {
    if (!emojiBtn_) {
        emojiBtn_ = std::make_shared<ui::TouchAreaButton>();
        emojiBtn_->setTouchAreaInsets({12, 20, 12, 20});
        emojiBtn_->setImage(JVImage::sdkImageNamed("jv_tab_emoji0.png"));
        // Captures a plain this because the bar owns the button: a shared_ptr in the handler would
        // form a cycle and the bar would never be freed.
        emojiBtn_->addTarget([this](ui::Control&) { toggleKeyboardDidClick(); }, ui::kControlEventTouchUpInside);
    }
    return emojiBtn_;
}

const std::shared_ptr<ui::Button>& JVInputView::sendBtn() {
    if (!sendBtn_) {
        sendBtn_ = std::make_shared<ui::Button>();
        sendBtn_->setTitle("发送");
        sendBtn_->setTitleColor(ui::Color::fromHex("#6137E7"));
        sendBtn_->titleLabel()->setFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
        sendBtn_->addTarget([this](ui::Control&) { doSendBtnClick(); }, ui::kControlEventTouchUpInside);
    }
    return sendBtn_;
}

const std::shared_ptr<ui::View>& JVInputView::bgView() {
    if (!bgView_) {
        bgView_ = std::make_shared<ui::View>();
        bgView_->setBackgroundColor(ui::Color::fromHex("#f0f0f0"));
        bgView_->layer().cornerRadius = 3;
        bgView_->setClipsToBounds(true);
    }
    return bgView_;
}

const std::shared_ptr<JVStickerKeyboard>& JVInputView::stickerKeyboard() {
    if (!stickerKeyboard_) {
        // Takes the bar's width at the moment of first use, so the bar should have its frame by
        // then; later calls return the same keyboard.
        stickerKeyboard_ = JVStickerKeyboard::create({0, 0, width(), JVStickerKeyboard::heightThatFits()});
        stickerKeyboard_->setDelegate(std::static_pointer_cast<JVInputView>(shared_from_this()));
    }
    return stickerKeyboard_;
}

// Belongs in the bar's superview, not in the bar: keyboardWillShow() inserts it beneath the bar
// and keyboardWillHide() takes it out.
const std::shared_ptr<ui::View>& JVInputView::bottomBGView() {
    if (!bottomBGView_) {
        bottomBGView_ = std::make_shared<ui::View>();
        bottomBGView_->setBackgroundColor(ui::Color::white());
    }
    return bottomBGView_;
}

void JVInputView::toggleKeyboardDidClick() {
    auto keep = weak_from_this().lock();
    // Starting to edit selects the system keyboard in textViewShouldBeginEditing(), so the next
    // line then flips to the emoji keyboard: a tap on the idle bar's toggle opens the emojis
    // directly.
    if (!isEditingText()) textView()->becomeFirstResponder();
    changeKeyboardTo(keyboardType_ == kKeyboardSystem ? kKeyboardEmoji : kKeyboardSystem);
}

void JVInputView::doSendBtnClick() { reportSend(); }

void JVInputView::keyboardWillShow(const base::Notification& notification) {
    auto superview = this->superview();
    if (!superview) return;
    if (!bottomBGView()->superview()) superview->insertSubviewBelow(bottomBGView_, this);
    const double duration = ui::Keyboard::animationDuration(notification);
    const double keyboard = ui::Keyboard::endFrame(notification).height();
    const double h = heightThatFits();
    // With a superview as high as the screen, 800, a keyboard of 300 and a bar of 44, the top is
    // 800 - 300 - 44 = 456. A superview of 717 on the same screen with a bottom inset gives 717 -
    // 300 - 44 + 83 = 456, the same place.
    double allowance = 0;
    if (superview->height() != ui::Screen::bounds().height()) {
        auto key = ui::Window::keyWindow();
        allowance = key && key->windowSafeAreaInsets().bottom > 0 ? kTabBarAllowanceWithInset : kTabBarAllowance;
    }
    const ui::Rect target{x(), superview->height() - keyboard - h + allowance, width(), h};
    View::animate(duration, [this, target] { setFrame(target); });
}

void JVInputView::keyboardWillHide(const base::Notification& notification) {
    auto superview = this->superview();
    if (!superview) return;
    if (bottomBGView()->superview()) bottomBGView_->removeFromSuperview();
    const double duration = ui::Keyboard::animationDuration(notification);
    const double h = heightThatFits();
    // At rest the bar stands above the bottom safe area, which keyboardWillShow() leaves out
    // because the keyboard covers it.
    const double inset = superview->safeAreaInsets().bottom;
    const ui::Rect target{x(), superview->height() - h - inset, width(), h};
    View::animate(duration, [this, target] { setFrame(target); });
}

// Leaves idle mode before the keyboard appears, so keyboardWillShow() measures text left over from
// earlier and not the idle height. Without a delegate editing is allowed.
bool JVInputView::textViewShouldBeginEditing(ui::TextView&) {
    keepsPreModeTextViewWillEdited_ = false;
    changeKeyboardTo(kKeyboardSystem);
    auto d = delegate();
    return d ? d->inputViewShouldBeginEditing(*this) : true;
}

bool JVInputView::textViewShouldChangeText(ui::TextView&, ui::TextRange, const std::string& text) {
    // Only a change that is exactly one newline, the return key, sends; it is refused so that no
    // line break enters the text. Pasted text such as "a\nb" goes in unchanged.
    if (text != "\n") return true;
    reportSend();
    return false;
}

// Returns to the idle frame in one step, ending where keyboardWillHide() also aims: superview
// height - 44 - bottom inset.
void JVInputView::textViewDidEndEditing(ui::TextView&) {
    keepsPreModeTextViewWillEdited_ = true;
    if (auto superview = this->superview()) {
        const double top = superview->height() - kIdleHeight - superview->safeAreaInsets().bottom;
        ui::View::performWithoutAnimation([&] { setFrame({x(), top, width(), kIdleHeight}); });
    }
    if (auto d = delegate()) d->inputViewDidEndEditing(*this);
}

void JVInputView::textViewDidChange(ui::TextView&) {
    auto keep = weak_from_this().lock();
    // Styling comes before measuring, because the font and line spacing set here decide the height
    // that heightThatFits() reads.
    refreshTextUI();
    const double h = heightThatFits();
    // Holds the lower edge still so the bar grows upwards: with its bottom at 500, going from 44
    // to 68 moves the top from 456 to 432.
    setFrame({x(), bottom() - h, width(), h}, true);
    if (!keepsPreModeTextViewWillEdited_) layoutTextView();
    if (auto d = delegate()) d->inputViewDidChange(*this);
}

ui::AttributedString JVInputView::attributedText() {
    const auto& shown = textView()->attributedText();
    return shown ? *shown : ui::AttributedString(textView_->text());
}

void JVInputView::setTextKeepingRuns(ui::AttributedString text, size_t caret) {
    textView()->setAttributedText(std::move(text));
    // The caret must be set before textViewDidChange(), because refreshTextUI() works out its own
    // caret from the current selection.
    textView_->setSelectedRange({caret, 0});
    textViewDidChange(*textView_);
}

// Puts the emoji in place of the selection, or at the caret when nothing is selected. The run
// carries its own characters as the backed string. With the caret at 2 and an emoji of 2 units the
// new caret is 4. An emoji with no characters is ignored.
void JVInputView::stickerKeyboardDidClickEmoji(JVStickerKeyboard&, const JVEmoji& emoji) {
    if (!emoji.image || emoji.image->empty()) return;
    const std::string& characters = *emoji.image;
    const ui::AttributedString run(
        characters, ui::TextAttributes().withCustom(ui::AttributedString::kTextBackedStringAttribute, characters));
    const ui::AttributedString text = attributedText();
    const ui::TextRange selected = textView_->selectedRange();
    ui::AttributedString edited = text.substring({0, selected.location});
    edited.append(run);
    edited.append(text.substring({selected.end(), text.length()}));
    setTextKeepingRuns(std::move(edited), selected.location + run.length());
}

// Removes the selection, or else the whole emoji or character before the caret. After "ab" and a
// flag the caret is at 6 and the flag is 4 units long, so {2, 4} goes and the caret lands at 2. At
// the very start with no selection nothing happens.
void JVInputView::stickerKeyboardDidClickDeleteButton(JVStickerKeyboard&) {
    const ui::TextRange selected = textView()->selectedRange();
    if (selected.location == 0 && selected.length == 0) return;
    ui::TextRange deleted = selected;
    if (selected.length == 0) {
        const std::string& text = textView_->text();
        size_t length = emojiLengthEndingAt(base::utf8ToUtf16(text), selected.location);
        // One character otherwise, both halves of a surrogate pair included.
        if (length == 0) length = ui::lastCharacterRange(base::utf16Substring(text, 0, selected.location)).length;
        deleted = {selected.location - length, length};
    }
    const ui::AttributedString text = attributedText();
    ui::AttributedString edited = text.substring({0, deleted.location});
    edited.append(text.substring({deleted.end(), text.length()}));
    setTextKeepingRuns(std::move(edited), deleted.location);
}

void JVInputView::stickerKeyboardDidClickSendButton(JVStickerKeyboard&) { reportSend(); }

// Works from right to left, each frame taken from the one before. A bar at x 0, 375 wide and 44
// high puts the send button at 320, the emoji button at 291, and gives the text and its background
// a width of 271.
void JVInputView::layoutSubviews() {
    const double h = height();
    const double right = frame().maxX();
    sendBtn()->setFrame({right - 5 - 50, h - kTextMargin - 24, 50, 24});
    emojiBtn()->setFrame({sendBtn_->left() - 5 - 24, sendBtn_->top(), 24, 24});
    layoutTextView();
    bgView()->setFrame({10, 5, textView_->width(), h - 10});
    refreshTextUI();
}

void JVInputView::layoutTextView() {
    const double h = height();
    // A bar 44 high leaves 19 for the text. Below 25 the subtraction would go negative, so the
    // full height is used.
    const double textHeight = h - 2 * kTextMargin < 0 ? h : h - 2 * kTextMargin;
    textView()->setFrame({10, kTextMargin, emojiBtn()->left() - 20, textHeight});
}

void JVInputView::draw(cairo_t* cr) const {
    // One device pixel: a third of a point on a screen of scale 3.
    const double pixel = 1 / ui::Screen::scale();
    ui::Drawing::fillRect(cr, {0, 0, bounds().width(), pixel}, ui::Color::fromHex("#D2D2D2"));
}

// While editing, the bar claims points beyond its bounds too, so a tap elsewhere reaches
// touchesBegan(), which ends the editing. This works only while the bar is in front of its sibling
// views.
bool JVInputView::pointInside(ui::Point point) const { return isEditingText() || View::pointInside(point); }

void JVInputView::touchesBegan(const ui::Touch& touch) {
    if (bounds().contains(touch.locationInView(this))) {
        View::touchesBegan(touch);
    } else if (isEditingText()) {
        resignFirstResponder();
    }
}

void JVInputView::refreshTextUI() {
    // Marked text is an input method's unfinished composition, such as pinyin being typed;
    // replacing the text now would break it off.
    if (!textView_ || textView_->text().empty() || textView_->markedTextRange()) return;
    const ui::TextRange selected = textView_->selectedRange();
    const size_t oldLength = base::utf16Length(textView_->text());
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = kLineSpacing;
    ui::AttributedString styled(plainText(), ui::TextAttributes()
                                                 .withFont(ui::Font::systemFont(kFontSize))
                                                 .withForegroundColor(ui::Color::fromHex("#3B3B3B"))
                                                 .withParagraphStyle(paragraph));
    const size_t newLength = styled.length();
    // Setting the text collapses the selection to a caret, so text already styled is left alone
    // and a selected range survives a layout pass.
    if (textView_->attributedText() == styled) return;
    textView_->setAttributedText(std::move(styled));
    // Shifts the caret by the change in length: caret 3 with 5 units becoming 6 gives 4. The
    // lengths differ when a run's backed string is not as long as its shown characters. min()
    // holds the caret within the text, even if the unsigned sum wraps.
    const size_t caret = selected.location + newLength - oldLength;
    textView_->setSelectedRange({std::min(caret, newLength), 0});
}

void JVInputView::reportSend() {
    // No test on the text: the owner posts what the bar holds, and the server answers.
    if (auto d = delegate()) d->inputViewDidClickSendButton(*this);
}
