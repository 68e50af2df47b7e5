/*
 * Builds the update view in code and registers that builder under the name "JVUpdateView".
 * VEVuzInitUtil calls install() and then loads the view by name through the scene factory.
 */
#include "channel/sdk/JVSdkNibs.h"

#include "channel/sdk/JVUpdateView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

void JVSdkNibs::install() {
    // Inside this class JVUpdateView() names the static builder, not the view's constructor; the
    // view type itself needs the leading "::".
    ui::SceneFactory::registerNib("JVUpdateView", [] { return JVUpdateView(); });
}

std::shared_ptr<JVUpdateView> JVSdkNibs::JVUpdateView() {
    auto view = std::make_shared<::JVUpdateView>();
    // The inner frames are fixed against this size: 24 + 232 + 24 fills the width of 280, and the
    // button ends at 120 + 42 = 162, leaving 18 below it as there is above the title.
    view->setFrame({0, 0, 280, 180});
    view->setBackgroundColor(ui::Color::white());
    view->layer().cornerRadius = 8;
    view->setClipsToBounds(true);
    view->layer().shadowOpacity = 0.3;

    auto title = std::make_shared<ui::Label>(ui::Rect{0, 18, 280, 24});
    title->setText("发现新版本");
    title->setFont(ui::Font::boldSystemFont(18));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(ui::Color::rgb(51, 51, 51));
    view->addSubview(title);

    auto message = std::make_shared<ui::Label>(ui::Rect{24, 52, 232, 56});
    message->setText("当前版本过低，请更新到最新版本后再进入游戏。");
    // Zero means no line limit, so the text wraps within its frame.
    message->setNumberOfLines(0);
    message->setFont(ui::Font::systemFont(15));
    message->setTextAlignment(ui::TextAlignment::Center);
    message->setTextColor(ui::Color::rgb(102, 102, 102));
    view->addSubview(message);

    view->updateBtn = std::make_shared<ui::Button>(ui::Rect{24, 120, 232, 42});
    view->updateBtn->setTitle("立即更新");
    view->updateBtn->titleLabel()->setFont(ui::Font::boldSystemFont(16));
    view->updateBtn->setTitleColor(ui::Color::white());
    view->updateBtn->setBackgroundColor(ui::Color::rgb(255, 127, 0));
    view->updateBtn->layer().cornerRadius = 4;
    view->updateBtn->setClipsToBounds(true);
    // The view owns the button and the button owns this handler, so a strong capture would close a
    // cycle and neither would be freed.
    std::weak_ptr<::JVUpdateView> weak = view;
    view->updateBtn->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->goToUrl();
        },
        ui::kControlEventTouchUpInside);
    view->addSubview(view->updateBtn);
    return view;
}
