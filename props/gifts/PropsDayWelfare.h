#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/TableViewDataSource.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZJHShopGiftModel.h"
#include "props/core/VZJHVoucherListModel.h"

namespace ui {
class Button;
class CollectionView;
class ImageView;
class Label;
class TableView;
class View;
}  // namespace ui
class PropsPageCell;
class PropsPageLoad;
class VZDayChildBtn;

// The logic both day-welfare pages (menu 9) share, built into the page's content
// view: the coin balance, the four stages over the progress bar (three sign-ins and
// the luxury gift), the rules button, and two tabs, the recommended games (the
// default) and the coin shop, whose exchange pop-up it runs.
//
// Every bind fetches the coins and stages ("/shop/coins"), the games ("/plat/...")
// and the shop ("/shop/gift"); each reply of the latest bind fills its own part.
// Each list keeps what it shows until its own reply replaces it (with no rows when
// the reply has none), so a fetch that fails changes nothing on the page; it says
// so (PropsPageLoad), with a retry of the three while its part shows nothing. A
// claimable stage signs in ("/shop/signin", stages 0 to 2) or claims the luxury
// gift ("/shop/loopgift"), then reports event 1 with the menu id; any other stage
// shows its tip. An exchange that succeeds closes the pop-up, says "兑换成功" and
// reports event 1 with "9"; a refused one leaves the pop-up open (the refusal is
// told). Sign-ins, claims and exchanges are PropsTapRequests: one request per tap,
// and one that fails says so and reports event 1 (an exchange without a readable
// answer closes its pop-up first). Main queue only.
class PropsDayWelfare : public ui::TableViewDataSource,
                        public ui::CollectionViewDataSource,
                        public ui::CollectionViewDelegateFlowLayout,
                        public std::enable_shared_from_this<PropsDayWelfare> {
public:
    static constexpr char kMenuId[] = "9";
    static constexpr char kTitle[] = "Vozu商城";
    static constexpr char kSignedIn[] = "签到成功";
    static constexpr char kClaimed[] = "领取成功";
    static constexpr char kExchanged[] = "兑换成功";
    static constexpr int kStageTag = 10;
    static constexpr double kRowHeight = 94;
    static const char* const kRules;

    // The base page's views the day-welfare page fills.
    struct Header {
        std::shared_ptr<ui::Label> tipLabel;  // rule_1: the top tip, or the bottom tip
        std::shared_ptr<ui::Label> titleLabel;
        std::shared_ptr<ui::Label> ruleLabel;
        std::shared_ptr<ui::Button> dayGiftImage;
        std::shared_ptr<ui::Label> nosetLabel;  // where the retry of a failed load stands
        ui::Rect progressBg;  // design points
        ui::Point firstStage;  // design points; the stages follow every 82
    };

    static std::shared_ptr<PropsDayWelfare> make(bool landscape, const std::shared_ptr<PropsPageCell>& page,
                                                 Header header);

    void bind(const std::string& menuId, const std::shared_ptr<VZJHPropsModel>& model);
    void subBtnClick(const std::shared_ptr<VZDayChildBtn>& stage);
    // Either tab's action: shows the games (recordBtn) or the shop (shopBtn).
    void recordBtnClick(const std::shared_ptr<ui::Button>& tab);
    void voucherRuleClick();
    // The exchange pop-up of the gift, with the exchange as its confirm.
    void exchange(const VZJHShopGiftModel& gift);

    const std::shared_ptr<VZJHPropsModel>& model() const { return model_; }
    const std::vector<std::shared_ptr<VZDayChildBtn>>& numsArray() const { return numsArray_; }
    const std::vector<VZJHVoucherListModel>& listArray() const { return listArray_; }
    const std::vector<VZJHShopGiftModel>& shopListArray() const { return shopListArray_; }
    const std::shared_ptr<ui::Label>& coinLabel() const { return coinLabel_; }
    const std::shared_ptr<ui::Button>& ruleBtn() const { return ruleBtn_; }
    const std::shared_ptr<ui::ImageView>& progressBg() const { return progressBg_; }
    const std::shared_ptr<ui::ImageView>& progressImg() const { return progressImg_; }
    const std::shared_ptr<ui::Button>& recordBtn() const { return recordBtn_; }
    const std::shared_ptr<ui::Button>& shopBtn() const { return shopBtn_; }
    // The tabs' title pictures: landscape only, nullptr in portrait.
    const std::shared_ptr<ui::ImageView>& recoTitleBg() const { return recoTitleBg_; }
    const std::shared_ptr<ui::ImageView>& shopTitleBg() const { return shopTitleBg_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<PropsPageLoad>& load() const { return load_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    long numberOfItemsInSection(ui::CollectionView&, long) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;
    ui::Size sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout& layout,
                                    const ui::IndexPath& indexPath) override;

private:
    PropsDayWelfare(bool landscape, const std::shared_ptr<PropsPageCell>& page, Header header);
    void drawIt(ui::View& content);
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void showHeader();
    // Fetches the coins and stages, the games and the shop.
    void fetch();
    void showClaimedBadge();
    void bindCoins(const base::Value& data);
    void setProgress(double width);
    void showTabs(bool games);

    bool landscape_;
    std::weak_ptr<PropsPageCell> page_;
    Header header_;
    std::shared_ptr<VZJHPropsModel> model_;
    std::vector<std::shared_ptr<VZDayChildBtn>> numsArray_;
    std::vector<VZJHVoucherListModel> listArray_;
    std::vector<VZJHShopGiftModel> shopListArray_;
    std::shared_ptr<ui::ImageView> coinBg_;
    std::shared_ptr<ui::ImageView> coinBgLogo_;
    std::shared_ptr<ui::Label> coinLabel_;
    std::shared_ptr<ui::Button> ruleBtn_;
    std::shared_ptr<ui::ImageView> progressBg_;
    std::shared_ptr<ui::ImageView> progressImg_;
    std::shared_ptr<ui::ImageView> listFrame_;  // shopBg in landscape, voucherBg in portrait
    std::shared_ptr<ui::ImageView> shoptopBg_;
    std::shared_ptr<ui::ImageView> recoTitleBg_;
    std::shared_ptr<ui::ImageView> shopTitleBg_;
    std::shared_ptr<ui::Button> recordBtn_;
    std::shared_ptr<ui::Button> shopBtn_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<PropsPageLoad> load_;  // the fetches; a reply of the latest fills its part
};
