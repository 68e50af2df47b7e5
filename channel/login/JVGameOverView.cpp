/*
 * Lays a dimmed cover over the given frame with a white panel of 300 by 300 in its middle, placed
 * once from the frame's size at construction.
 */
#include "channel/login/JVGameOverView.h"

#include "platform/ui/Label.h"

JVGameOverView::JVGameOverView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::black(0.2));
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 300});
    panel->setCenter({frame.width() / 2, frame.height() / 2});
    panel->setBackgroundColor(ui::Color::white());
    panel->layer().cornerRadius = 8;
    panel->setClipsToBounds(true);

    auto title = std::make_shared<ui::Label>();
    title->setText(kTitle);
    title->setFont(ui::Font::systemFont(18));
    title->setTextColor(ui::Color::black());
    // Sized before it is placed, because centring needs the final width; 150 is the middle of the
    // panel.
    title->sizeToFit();
    title->setCenterX(150);
    title->setY(15);

    auto message = std::make_shared<ui::Label>(ui::Rect{25, 100, 250, 100});
    // Zero lifts the line limit, so the long message wraps within its 250 points.
    message->setNumberOfLines(0);
    message->setTextAlignment(ui::TextAlignment::Center);
    message->setText(kMessage);
    message->setFont(ui::Font::systemFont(16));
    message->setTextColor(ui::Color::red());

    panel->addSubview(title);
    panel->addSubview(message);
    addSubview(panel);
}
