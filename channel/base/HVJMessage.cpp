#include "channel/base/HVJMessage.h"

#include <algorithm>

#include "channel/base/HVJWindowManager.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kFontSize = 16;
constexpr double kPadding = 10;
constexpr double kSideMargin = 40;

// The box of a toast: it lets every touch through while it is on screen.
class ToastBox : public ui::View {
public:
    std::shared_ptr<ui::View> hitTest(ui::Point) override { return nullptr; }
};

}  // namespace

void HVJMessage::showMessage(const std::optional<std::string>& text, const std::shared_ptr<ui::View>& superView) {
    // A toast without words would be an empty black box.
    if (!text || base::trim(*text).empty() || !superView) return;
    const ui::Font font = ui::Font::boldSystemFont(kFontSize);
    const double maxWidth = superView->width() - kSideMargin;

    auto label = std::make_shared<ui::Label>();
    label->setText(*text);
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(font);
    // The width is measured in the regular font; sizing to fit then makes room for the
    // bold glyphs: a single line takes its natural width, wrapped lines keep within the
    // limit.
    const bool wraps = getWidthWithText(*text, font.lineHeight(), kFontSize) > maxWidth;
    label->setNumberOfLines(wraps ? 0 : 1);
    const ui::Size fitted = label->sizeThatFits({wraps ? maxWidth : 0, 0});
    label->setFrame({kPadding, kPadding, wraps ? std::min(fitted.width, maxWidth) : fitted.width, fitted.height});

    auto box = std::make_shared<ToastBox>();
    box->setBackgroundColor(ui::Color::black());
    box->layer().cornerRadius = 5;
    box->setClipsToBounds(true);
    const double boxWidth = label->width() + 2 * kPadding;
    const double boxHeight = label->height() + 2 * kPadding;
    box->setFrame(
        {(superView->width() - boxWidth) / 2, (superView->height() - boxHeight) / 3 * 2, boxWidth, boxHeight});
    box->addSubview(label);
    superView->addSubview(box);

    std::weak_ptr<ui::View> weakBox = box;
    base::Dispatch::main().after(kFadeDelay, [weakBox] {
        if (!weakBox.lock()) return;
        ui::View::animate(
            kFadeDuration, 0, ui::View::kAnimationAllowUserInteraction,
            [weakBox] {
                if (auto shown = weakBox.lock()) shown->setAlpha(0);
            },
            [weakBox](bool) {
                if (auto shown = weakBox.lock()) shown->removeFromSuperview();
            });
    });
}

void HVJMessage::showMessage(const std::optional<std::string>& text) {
    showMessage(text, HVJWindowManager::topWindow());
}

double HVJMessage::getWidthWithText(std::string_view text, double, double fontSize) {
    const ui::Font font = ui::Font::systemFont(fontSize <= 0 ? 13 : fontSize);
    return ui::TextLayout::sizeOfLine(text.empty() ? std::string_view("无") : text, font).width;
}
