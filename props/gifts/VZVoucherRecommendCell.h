#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "props/core/VZJHVoucherListModel.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// One recommended game of the day-welfare page: its icon (the animated view for
// an address that holds "gif"), name, introduction and, when it has a download
// address, "下载". A tap on "下载" sends the download log
// ("/api/v1/newStat/downloadLog/add", once per tap, a PropsTapRequest) and opens
// the link the reply carries, only when it is an http, https or app-store address;
// a refusal or a failure is told (PropsSignedRequest::refusalText, the client's
// error text). Landscape items share one layout; in portrait the first item is wide and
// the others narrow. Main queue only.
class VZVoucherRecommendCell : public ui::CollectionViewCell {
public:
    static constexpr char kReuseIdentifier[] = "VZVoucherRecommendCell";
    static constexpr char kDownloadPath[] = "/api/v1/newStat/downloadLog/add";

    explicit VZVoucherRecommendCell(ui::Rect frame = {});

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void binModel(const VZJHVoucherListModel& game, bool isFirstRow = false);
    void gameDownClick();
    // The body of the download log of the bound game at the time (seconds since 1970).
    base::Value downloadLogBody(double now) const;
    // Whether a link from the server may be opened: http, https and the app store's
    // schemes.
    static bool isOpenableLink(const std::string& link);

    const std::optional<VZJHVoucherListModel>& voucherModel() const { return voucherModel_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
    const std::shared_ptr<ui::ImageView>& iconImge() const { return iconImge_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::ImageView>& dividerLine() const { return dividerLine_; }
    const std::shared_ptr<ui::TextView>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<ui::Button>& downBtn() const { return downBtn_; }

private:
    void drawIt();
    void downloadLogAdd();

    bool landscape_ = true;
    VZJSuperRoleModel userInfo_;
    std::optional<VZJHVoucherListModel> voucherModel_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::ImageView> iconImge_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::ImageView> dividerLine_;
    std::shared_ptr<ui::TextView> contentLabel_;
    std::shared_ptr<ui::Button> downBtn_;
};
