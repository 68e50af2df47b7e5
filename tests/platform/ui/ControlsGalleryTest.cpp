/*
 * Builds one 667 x 375 screen that shows the controls side by side in various states, saves a
 * picture of it and checks the picture's size and a few texts. Small helpers draw the images in
 * code and create labels, round buttons and framed fields, adding each to its parent at once. The
 * test then fills a left, a middle and a right column, lays an error message over them, and takes
 * the screenshot last. Time matters: the countdown is started and moved on by a second, so its
 * title is known when the texts are searched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Text.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/VisualEffectView.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

namespace {

using ui::AttributedString;
using ui::Color;
using ui::Font;
using ui::Image;
using ui::Rect;
using ui::TextAttributes;

// The default colour of label(), also used for the text of the fields.
const Color kInk = Color::rgb(66, 66, 66);
const Color kDark = Color::rgb(56, 57, 61);
const Color kLink = Color::rgb(32, 145, 227);

// An image drawn in code at scale 2.
std::shared_ptr<const Image> drawnImage(int width, int height, const std::function<void(cairo_t*)>& paint) {
    // The surface has twice the points in pixels and the context is scaled to match, so paint
    // works in points: a 16 x 16 check mark becomes 32 x 32 pixels.
    auto surface = testsupport::drawn(width * 2, height * 2, [&](cairo_t* cr) {
        cairo_scale(cr, 2, 2);
        paint(cr);
    });
    // Passing the scale again brings the image's size back to points.
    return Image::fromSurface(surface.get(), 2, "drawn");
}

// The white circle makes stretching and cropping visible, which a plain gradient would hardly
// show; the strip behind the blur goes without it.
std::shared_ptr<const Image> gradient(int width, int height, bool sun = true) {
    return drawnImage(width, height, [&](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, width, height);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.55, 0.1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.1, 0.45);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the source pattern, so this gives back only the
        // one taken at creation.
        cairo_pattern_destroy(p);
        if (!sun) return;
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Placed and sized by the image: at 60 x 30 the circle sits at (18, 10.5) with a radius of
        // 5.4.
        cairo_arc(cr, width * 0.3, height * 0.35, std::min(width, height) * 0.18, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

// One final stroke serves both looks. Unchecked, it draws the circle's outline. Checked, the fill
// has already used up the circle's path, so the stroke draws just the white tick.
std::shared_ptr<const Image> checkMark(bool checked) {
    return drawnImage(16, 16, [&](cairo_t* cr) {
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, 0.2, 0.57, 0.89);
        cairo_arc(cr, 8, 8, 6.5, 0, 2 * M_PI);
        if (checked) {
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_move_to(cr, 4.5, 8.2);
            cairo_line_to(cr, 7, 10.6);
            cairo_line_to(cr, 11.5, 5.6);
        }
        cairo_stroke(cr);
    });
}

// A rounded frame with a soft fill, stretchable by 8-point caps.
std::shared_ptr<const Image> bubble() {
    // The path is inset by 1 because the 2-point stroke reaches 1 point to either side of it,
    // which keeps the line within the 24 x 24 image. The caps of 8 leave a middle of 8 points to
    // stretch.
    return drawnImage(24, 24, [](cairo_t* cr) {
        ui::Drawing::roundedRectPath(cr, {1, 1, 22, 22}, 8);
        cairo_set_source_rgb(cr, 1, 0.96, 0.85);
        // The path is kept for the stroke that follows; a plain fill would clear it.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.85, 0.6, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    })->resizable({8, 8, 8, 8});
}

// Hands the view back with its own type, so creating, adding and keeping it fits in one
// expression.
template <typename T>
std::shared_ptr<T> add(const std::shared_ptr<ui::View>& parent, std::shared_ptr<T> view) {
    parent->addSubview(view);
    return view;
}

// Leaves the alignment and the number of lines alone; callers that need other values set them on
// the returned label.
std::shared_ptr<ui::Label> label(const std::shared_ptr<ui::View>& parent, Rect frame, const std::string& text,
                                 const Font& font, Color colour = kInk) {
    auto l = add(parent, std::make_shared<ui::Label>(frame));
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    return l;
}

std::shared_ptr<ui::Button> roundButton(const std::shared_ptr<ui::View>& parent, Rect frame, const std::string& title) {
    auto b = add(parent, std::make_shared<ui::Button>(frame));
    b->setTitle(title);
    b->titleLabel()->setFont(Font::systemFont(16));
    // Half the height gives fully round ends, such as 17.5 for a button 35 high.
    b->layer().cornerRadius = frame.height() / 2;
    b->setClipsToBounds(true);
    return b;
}

std::shared_ptr<ui::TextField> field(const std::shared_ptr<ui::View>& parent, Rect frame) {
    // A white rounded box around an inset field.
    auto box = add(parent, std::make_shared<ui::View>(frame));
    box->setBackgroundColor(Color::white());
    box->layer().cornerRadius = 6;
    box->layer().borderWidth = 1;
    box->layer().borderColor = Color::rgb(220, 220, 224);
    // The field is 10 points narrower than its box on either side, so a box of 200 holds a field
    // of 180. The inner field is returned, not the box, which stays reachable as its superview.
    auto f = add(box, std::make_shared<ui::TextField>(Rect{10, 0, frame.width() - 20, frame.height()}));
    f->setFont(Font::systemFont(14));
    f->setTextColor(kInk);
    return f;
}

class ControlsGalleryTest : public testsupport::UiTest {};

// The columns start at x 15, 235 and 447. Most of what is placed here is judged by looking at the
// saved picture; the checks at the end cover the picture's size and a handful of texts.
TEST_F(ControlsGalleryTest, EveryControlOnOneScreen) {
    auto window = makeKeyWindow();
    window->setBackgroundColor(Color::rgb(242, 242, 246));
    std::shared_ptr<ui::View> root = window;

    // Left column: texts and fields.
    label(root, {15, 10, 200, 26}, "控件一览 Controls", Font::boldSystemFont(20), Color::black());
    auto wrapped = label(root, {15, 40, 200, 40},
                         "The quick brown fox 跳过了懒狗。两行之后的文字会以省略号结尾，不会溢出。", Font::systemFont(13));
    wrapped->setNumberOfLines(2);

    AttributedString rich("链接 link，下划线，删除线，描边，阴影 ");
    // Attribute ranges count UTF-16 units while find() counts bytes, so the offset has to be
    // converted: "下划线" starts at byte 14 but at unit 8, and is 3 units long. The part must occur
    // in the text, as a failed find() is not handled here.
    auto rangeOf = [&](const std::string& part) {
        const std::string& s = rich.string();
        return ui::TextRange{base::utf16IndexOfUtf8Offset(s, s.find(part)), base::utf16Length(part)};
    };
    // Font and colour for the whole text go on first; the calls below then put their own on parts
    // of it, such as the bold white of the stroked word.
    rich.addAttributes(TextAttributes().withFont(Font::systemFont(14)).withForegroundColor(kInk), {0, rich.length()});
    rich.addAttributes(TextAttributes().withForegroundColor(kLink).withUnderline().withLink("privacy://"),
                       rangeOf("链接 link"));
    rich.addAttributes(TextAttributes().withUnderline(), rangeOf("下划线"));
    rich.addAttributes(TextAttributes().withStrikethrough(), rangeOf("删除线"));
    rich.addAttributes(TextAttributes().withFont(Font::boldSystemFont(16)).withForegroundColor(Color::white())
                           .withStroke(-4, Color::rgb(214, 84, 32)),
                       rangeOf("描边"));
    rich.addAttributes(TextAttributes().withShadow({Color::black(0.45), {1, 2}, 2}), rangeOf("阴影"));
    // Appended after the ranges are set, so the image gets none of the attributes laid over the
    // text.
    rich.append(AttributedString::withAttachment({checkMark(true), {0, -3, 16, 16}}));
    auto richLabel = add(root, std::make_shared<ui::Label>(Rect{15, 84, 205, 44}));
    richLabel->setAttributedText(rich);
    richLabel->setNumberOfLines(0);

    auto phone = field(root, {15, 134, 200, 34});
    phone->setText("13800138000");
    auto code = field(root, {15, 176, 112, 34});
    code->setPlaceholder("请输入验证码");
    // Fills the rest of the row: the code field ends at 127, and 133 + 82 is 215, the right edge
    // of the fields above and below.
    auto countdown = add(root, std::make_shared<ui::CountDownButton>(Rect{133, 176, 82, 34}));
    countdown->titleLabel()->setFont(Font::systemFont(14));
    // Counting disables the button, so the picture shows the disabled colour and not this one.
    countdown->setBackgroundColor(kLink, ui::kControlStateNormal);
    countdown->setBackgroundColor(Color::rgb(170, 190, 210), ui::kControlStateDisabled);
    countdown->layer().cornerRadius = 6;
    countdown->setClipsToBounds(true);
    countdown->start(60);
    advance(1);  // "剩余59秒"
    auto password = field(root, {15, 218, 200, 34});
    password->setText("secret12");
    password->setSecureTextEntry(true);
    // Gives the field the focus, so the picture shows it as it looks while being edited.
    password->becomeFirstResponder();

    // A dark strip: blur, spinners and pages.
    auto strip = add(root, std::make_shared<ui::ImageView>(Rect{15, 262, 200, 100}));
    strip->setImage(gradient(200, 100, false));
    strip->setClipsToBounds(true);
    strip->layer().cornerRadius = 10;
    // T is named so that blur is held as a plain view, the type the helpers take as parent. It
    // covers the lower 60 points of the strip and leaves the label's part sharp.
    auto blur = add<ui::View>(strip, std::make_shared<ui::VisualEffectView>(ui::BlurEffectStyle::Dark, Rect{0, 40, 200, 60}));
    blur->setAlpha(0.85);
    auto white = add(blur, std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge));
    // In the blur view's coordinates: halfway down its 60 points, left of the page dots that start
    // at 60.
    white->setCenter({30, 30});
    white->startAnimating();
    auto pages = add(blur, std::make_shared<ui::PageControl>(Rect{60, 0, 140, 60}));
    pages->setNumberOfPages(5);
    pages->setCurrentPage(2);
    label(strip, {10, 8, 180, 24}, "暗色模糊 Dark blur", Font::boldSystemFont(15), Color::white());

    // Middle column: buttons.
    const double mx = 235;
    auto agree = roundButton(root, {mx, 10, 95, 35}, "同意");
    agree->setBackgroundColor(kDark, ui::kControlStateNormal);
    auto disagree = roundButton(root, {mx + 105, 10, 95, 35}, "不同意");
    disagree->setTitleColor(Color::systemGray());
    disagree->layer().borderWidth = 1;
    disagree->layer().borderColor = Color::systemGray();

    auto consentBox = add(root, std::make_shared<ui::Button>(Rect{mx, 54, 200, 24}));
    consentBox->setImage(checkMark(false));
    // The two images belong to different states, so selecting the button below is what brings up
    // the filled check mark.
    consentBox->setImage(checkMark(true), ui::kControlStateSelected);
    consentBox->setTitle("  我已阅读并同意用户协议");
    consentBox->setTitleColor(kInk);
    consentBox->titleLabel()->setFont(Font::systemFont(13));
    consentBox->setSelected(true);

    auto disabled = roundButton(root, {mx, 86, 95, 32}, "Disabled");
    // Both states get a colour, so a button that ignored its disabled state would stand out in the
    // picture.
    disabled->setBackgroundColor(kLink, ui::kControlStateNormal);
    disabled->setBackgroundColor(Color::rgb(200, 200, 206), ui::kControlStateDisabled);
    disabled->setTitleColor(Color::rgb(245, 245, 245), ui::kControlStateDisabled);
    disabled->setEnabled(false);
    auto bubbleButton = add(root, std::make_shared<ui::Button>(Rect{mx + 105, 86, 95, 32}));
    // The 24 x 24 image is stretched to 95 x 32. Its 8-point corners keep their size while the
    // middle grows from 8 x 8 to 79 x 16.
    bubbleButton->setBackgroundImage(bubble());
    bubbleButton->setTitle("九宫格 Bubble");
    bubbleButton->setTitleColor(Color::rgb(150, 90, 20));
    bubbleButton->titleLabel()->setFont(Font::systemFont(13));

    // Image above title, 10 points apart.
    auto stacked = add(root, std::make_shared<ui::Button>(Rect{mx, 126, 95, 70}));
    stacked->setBackgroundColor(Color::white());
    stacked->layer().cornerRadius = 8;
    stacked->setImage(gradient(34, 34));
    stacked->setTitle("礼包 Gift");
    stacked->setTitleColor(kInk);
    stacked->titleLabel()->setFont(Font::systemFont(13));
    // The insets below are worked out from the frames of the image and the title, and those are
    // set by layout, so it has to run before they are read.
    stacked->layoutIfNeeded();
    const ui::Size imageSize = stacked->imageView()->frame().size, titleSize = stacked->titleLabel()->frame().size;
    // By default the image and the title stand side by side. Negative insets shift each by the
    // other's size: the image goes up and to the right by way of the title's height and width, the
    // title down and to the left by way of the image's. With an image of 34 x 34 the title's left
    // inset is -34 and its bottom inset -39.
    stacked->setImageEdgeInsets({-titleSize.height - 5, 0, 0, -titleSize.width});
    stacked->setTitleEdgeInsets({0, -imageSize.width, -imageSize.height - 5, 0});

    auto gray = add(root, std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray));
    gray->setCenter({mx + 152, 140});
    gray->startAnimating();
    label(root, {mx + 105, 156, 95, 40}, "加载中…", Font::systemFont(13), Color::systemGray())
        ->setTextAlignment(ui::TextAlignment::Center);

    // Image views by content mode.
    const ui::ContentMode modes[] = {ui::ContentMode::ScaleToFill, ui::ContentMode::ScaleAspectFit,
                                     ui::ContentMode::ScaleAspectFill, ui::ContentMode::Center};
    // Runs parallel to modes: the loop takes a mode and its caption by the same index, so both
    // lists and the loop's bound of 4 have to change together.
    const char* names[] = {"填充", "适应", "铺满", "居中"};
    for (int i = 0; i < 4; ++i) {
        // Frames of 45 every 50 points leave gaps of 5; the last one ends at 430, within the
        // column.
        auto frame = add(root, std::make_shared<ui::View>(Rect{mx + i * 50.0, 204, 45, 45}));
        frame->setBackgroundColor(Color::white());
        // Two of the modes draw past the frame and rely on this cut. An image of 60 x 30 in a box
        // of 45 x 45 becomes 45 x 45 when stretched, 45 x 22.5 when fitted and 90 x 45 when
        // filling, and centred it keeps its 60 x 30 and sticks out by 7.5 on both sides.
        frame->setClipsToBounds(true);
        frame->layer().borderWidth = 1;
        frame->layer().borderColor = Color::rgb(220, 220, 224);
        auto image = add(frame, std::make_shared<ui::ImageView>(Rect{0, 0, 45, 45}));
        image->setImage(gradient(60, 30));
        image->setContentMode(modes[i]);
        label(root, {mx + i * 50.0, 250, 45, 16}, names[i], Font::systemFont(11), Color::systemGray())
            ->setTextAlignment(ui::TextAlignment::Center);
    }

    // A panel busy under its progress overlay.
    auto panel = add(root, std::make_shared<ui::View>(Rect{mx, 272, 200, 90}));
    panel->setBackgroundColor(Color::white());
    panel->layer().cornerRadius = 10;
    panel->setClipsToBounds(true);
    label(panel, {10, 8, 180, 20}, "Progress overlay 进度", Font::systemFont(13));
    // Goes on after the panel's label, so it lies over content that is already there.
    auto overlay = ui::ProgressOverlay::showAddedTo(panel, false);
    overlay->setLabelText("正在登录");

    // Right column: the consent text view with its two links.
    auto card = add(root, std::make_shared<ui::View>(Rect{447, 10, 205, 352}));
    card->setBackgroundColor(Color::white());
    card->layer().cornerRadius = 10;
    label(card, {0, 6, 205, 30}, "用户协议与隐私政策", Font::systemFont(16, ui::FontWeight::Heavy), Color::black())
        ->setTextAlignment(ui::TextAlignment::Center);
    const std::string consent =
        "感谢您信任并选择本游戏。\n我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使用我们的服务前，"
        "请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。\n如您已详细阅读并接受全部条款，请点击“同意”"
        "开始使用我们的服务。";
    AttributedString consentText(consent);
    // Same conversion as rangeOf, but over the source string; the part has to occur in it.
    auto mark = [&](const std::string& part) {
        return ui::TextRange{base::utf16IndexOfUtf8Offset(consent, consent.find(part)), base::utf16Length(part)};
    };
    ui::ParagraphStyle spaced;
    spaced.lineSpacing = 5;
    consentText.addAttributes(TextAttributes().withForegroundColor(kInk), {0, consentText.length()});
    consentText.addAttributes(TextAttributes().withLink("privacy://"), mark("《用户隐私政策》"));
    consentText.addAttributes(TextAttributes().withLink("delegate://"), mark("《用户服务协议》"));
    // Covers the whole text but carries just the spacing and the font, so the ink colour and the
    // two links set before stay as they are.
    consentText.addAttributes(TextAttributes().withParagraphStyle(spaced).withFont(Font::systemFont(13)),
                              {0, consentText.length()});
    auto textView = add(card, std::make_shared<ui::TextView>(Rect{5, 36, 195, 250}));
    textView->setEditable(false);
    textView->setScrollEnabled(false);
    textView->setAttributedText(consentText);
    // The string gives its links no colour of their own. The text view supplies it, so the two
    // document names should stand out from the ink around them.
    textView->setLinkTextAttributes(TextAttributes().withForegroundColor(kLink));
    auto cardAgree = roundButton(card, {55, 300, 95, 35}, "同意");
    cardAgree->setBackgroundColor(kDark, ui::kControlStateNormal);

    // The error message over everything.
    ui::MessageOverlay messages;
    messages.showError("网络连接失败，请稍后再试");
    drain();

    // Insets, texts and frames changed above take their final places here, before the picture is
    // taken.
    window->layoutIfNeeded();
    const auto path = testsupport::screenshotOf(*window, "controls_gallery");
    // Read back at scale 2, so a size of 667 x 375 points stands for a file of 1334 x 750 pixels.
    const auto image = Image::fromFile(path, 2);
    // Stops the test, as the next line dereferences the image.
    ASSERT_TRUE(image) << path;
    EXPECT_EQ(image->size(), (ui::Size{667, 375}));
    // Several of these exist only if an earlier step worked: the countdown's title needs the
    // advanced second, the login text the overlay and the network error the message.
    for (const char* text : {"同意", "不同意", "13800138000", "剩余59秒", "正在登录", "网络连接失败，请稍后再试"}) {
        EXPECT_NE(testsupport::findByText(text), nullptr) << text;
    }
}

}  // namespace
