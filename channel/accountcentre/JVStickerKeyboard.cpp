/*
 * Shows the emoji as swipeable pages and hands every tap on to one delegate. The paging view asks
 * for the neighbours of a page, and pageAtIndex answers with a recycled or new page filled from
 * the keyboard's own copy of the emoji. Pages report taps back to the keyboard, which passes them
 * on with itself as the sender. Both delegate links are weak, so neither side keeps the other
 * alive.
 */
#include "channel/accountcentre/JVStickerKeyboard.h"

#include "channel/accountcentre/JVStickerDataManager.h"
#include "channel/accountcentre/JVStickerPageView.h"
#include "platform/base/Log.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kPagingTop = 12;
constexpr double kPagingHeight = 132;
constexpr double kSendWidth = 50;
constexpr double kSendHeight = 44;

}  // namespace

std::shared_ptr<JVStickerKeyboard> JVStickerKeyboard::create(ui::Rect frame) {
    auto keyboard = std::make_shared<JVStickerKeyboard>(Key{}, frame);
    // This cannot move into the constructor: the delegate link and pageAtIndex, through
    // shared_from_this, need a shared pointer that already owns the keyboard.
    keyboard->pagingView_->setPagingDelegate(keyboard);
    keyboard->pagingView_->displayPage(keyboard->pageAtIndex(0));
    return keyboard;
}

JVStickerKeyboard::JVStickerKeyboard(Key, ui::Rect frame)
    : View(frame), emojis_(JVStickerDataManager::sharedInstance().allEmojis()) {
    setBackgroundColor(ui::Color::fromHex("#F4F4F4"));
    pagingView_ = std::make_shared<ui::PagingView>();
    pagingView_->setBounces(false);
    pageControl_ = std::make_shared<ui::PageControl>();
    pageControl_->setHidesForSinglePage(true);
    pageControl_->setCurrentPageIndicatorTintColor(ui::Color::fromHex("#F5A623"));
    pageControl_->setPageIndicatorTintColor(ui::Color::fromHex("#BCBCBC"));
    bottomBGView_ = std::make_shared<ui::View>();
    bottomBGView_->setBackgroundColor(ui::Color::white());
    sendButton_ = std::make_shared<ui::EdgeLineButton>();
    sendButton_->setTitle("发送");
    sendButton_->setTitleColor(ui::Color::fromHex("#2196F3"));
    sendButton_->setLineEdges(ui::EdgeLineButton::kLineEdgeLeft);
    sendButton_->setLineColor(ui::Color::fromHex("#D1D1D1"));
    // The keyboard owns the button, so a shared pointer captured here would form a cycle.
    sendButton_->addTarget([this](ui::Control&) { sendAction(); }, ui::kControlEventTouchUpInside);
    addSubview(pagingView_);
    addSubview(pageControl_);
    // Added before the send button, so that the button lies on top of the bar.
    addSubview(bottomBGView_);
    addSubview(sendButton_);
}

double JVStickerKeyboard::heightThatFits() { return kHeight + ui::Screen::safeAreaInsets().bottom; }

std::shared_ptr<JVStickerPageView> JVStickerKeyboard::pageAtIndex(size_t index) {
    const size_t pages = JVStickerPageView::numberOfPages(emojis_.size());
    pageControl_->setNumberOfPages(static_cast<int>(pages));
    // With 37 emoji there are 2 pages, so indexes 0 and 1 give a page and 2 gives none. With no
    // emoji even index 0 gives none.
    if (index >= pages) return nullptr;
    auto page = std::static_pointer_cast<JVStickerPageView>(pagingView_->dequeueReusablePage(kPageIdentifier));
    if (!page) page = std::make_shared<JVStickerPageView>(kPageIdentifier);
    page->delegate = std::static_pointer_cast<JVStickerKeyboard>(shared_from_this());
    // The index must be set before configureWithEmojis, which uses it to choose the slice.
    page->pageIndex = index;
    page->configureWithEmojis(emojis_);
    return page;
}

void JVStickerKeyboard::sendAction() {
    base::log("发送点击");
    if (auto d = delegate()) d->stickerKeyboardDidClickSendButton(*this);
}

std::shared_ptr<ui::PagingViewPage> JVStickerKeyboard::pageBeforePage(ui::PagingView&, ui::PagingViewPage& page) {
    // Before page 0 the index wraps past every page and yields none.
    return pageAtIndex(static_cast<JVStickerPageView&>(page).pageIndex - 1);
}

std::shared_ptr<ui::PagingViewPage> JVStickerKeyboard::pageAfterPage(ui::PagingView&, ui::PagingViewPage& page) {
    // After the last page the index equals the page count, and pageAtIndex returns none.
    return pageAtIndex(static_cast<JVStickerPageView&>(page).pageIndex + 1);
}

void JVStickerKeyboard::focusedPageDidChange(ui::PagingView&, ui::PagingViewPage& page) {
    pageControl_->setCurrentPage(static_cast<int>(static_cast<JVStickerPageView&>(page).pageIndex));
}

void JVStickerKeyboard::stickerPageViewDidClickEmoji(JVStickerPageView&, const JVEmoji& emoji) {
    if (auto d = delegate()) d->stickerKeyboardDidClickEmoji(*this, emoji);
}

void JVStickerKeyboard::stickerPageViewDidClickDeleteButton(JVStickerPageView&) {
    if (auto d = delegate()) d->stickerKeyboardDidClickDeleteButton(*this);
}

void JVStickerKeyboard::layoutSubviews() {
    const double w = width();
    const double h = height();
    const double inset = safeAreaInsets().bottom;
    // At the height of 211 without an inset, the pages take 12 to 144, the page control 154 to
    // 161, and the send key starts at 167.
    pagingView_->setFrame({0, kPagingTop, w, kPagingHeight});
    pageControl_->setFrame({0, pagingView_->bottom() + 10, w, 7});
    sendButton_->setFrame({w - kSendWidth, h - kSendHeight - inset, kSendWidth, kSendHeight});
    // The bar starts at the send key's top, so the key must be placed first. It runs on through
    // the safe-area inset to the bottom edge.
    bottomBGView_->setFrame({0, sendButton_->top(), w, kSendHeight + inset});
}
