#include "tests/props/support/MallPageTest.h"

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "props/games/GamePages.h"
#include "props/mall/MallPages.h"

namespace testsupport {

void MallPageTest::SetUp() {
    PropsWidgetTest::SetUp();
    registry_ = PropsPageRegistry();
    registerMallPages(registry_);
    registerGamePages(registry_);
    // Only the page's own requests wait for the test.
    loader().setResponder(nullptr);
}

void MallPageTest::TearDown() {
    if (pane_) pane_->tableView()->removeFromSuperview();
    pane_.reset();
    PropsWidgetTest::TearDown();
}

void MallPageTest::makePane(bool landscape) {
    if (!landscape) turnToPortrait();
    pane_ = std::make_shared<PropsContentPane>(kind_, landscape, registry_);
    const double height = landscape ? ui::DesignScale::L(pane_->designRowHeight())
                                    : ui::DesignScale::P(pane_->designRowHeight());
    pane_->tableView()->setFrame({0, 0, window_->bounds().width(), height});
    window_->addSubview(pane_->tableView());
    pane_->setUserInfo(role());
    pane_->setEventHandlerBlock([this](long code, const std::any& datum) {
        const auto* text = std::any_cast<std::string>(&datum);
        events_.emplace_back(code, text ? *text : "");
        data_.push_back(datum);
    });
}

void MallPageTest::bind(const std::string& menuId, const base::Value& data) {
    auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
    viewModel->setEventDataModelWithID(menuId, data.is_null() ? MenuSamples::data(menuId) : data);
    if (kind_ == PropsContentPane::Kind::Mall) {
        pane_->bindViewWithEvent(menuId, viewModel->mDict());
    } else {
        pane_->bindViewWithEvent(menuId, viewModel->mDict(), 0);
    }
    pane_->tableView()->layoutIfNeeded();
    drain();
}

bool MallPageTest::answer(const std::string& path, const base::Value& reply) {
    net::Response response;
    response.status = 200;
    response.body = base::Json::writeCompact(reply);
    return respond(path, response);
}

bool MallPageTest::fail(const std::string& path, int errorCode) {
    net::Response response;
    response.errorCode = errorCode;
    return respond(path, response);
}

bool MallPageTest::respond(const std::string& path, const net::Response& response) {
    const auto& requests = loader().requests();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].url.find(path) == std::string::npos) continue;
        if (loader().respond(i, response)) {
            drain();
            return true;
        }
    }
    return false;
}

size_t MallPageTest::sent(const std::string& path) {
    size_t count = 0;
    for (const net::Request& request : loader().requests()) count += request.url.find(path) != std::string::npos;
    return count;
}

base::Value MallPageTest::prizeReply(const std::vector<int64_t>& amounts) {
    base::Value list = base::Value::array();
    for (size_t i = 0; i < amounts.size(); ++i) {
        list.push_back({{"amount", amounts[i]},
                        {"desc", "奖品"},
                        {"mid", std::to_string(2000 + i)},
                        {"bind", 1},
                        {"type", 1},
                        {"name", "奖品" + std::to_string(i + 1)},
                        {"icon", "https://cdn.test/icons/" + std::to_string(i) + ".png"}});
    }
    return {{"code", 200}, {"msg", "领取成功"}, {"data", {{"list", list}}}};
}

}  // namespace testsupport
