#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVSuSubNameModel.h"
#include "channel/base/JVBaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class ImageView;
class Label;
class TableView;
}  // namespace ui

// "小号管理": the sub-accounts the logged-in account holds for this game. The player
// adds one or renames one (names of 1 to 8 UTF-16 units, asked for in an alert),
// expands a row to see the last role played on it, and can log out. The opener sets
// iconUrl and logoutBlock before the push. Storyboard "JVSuTabBarVC", identifier
// "JVSuSubNameVC"; every request goes over the scrambled transport. Main queue.
class JVSuSubNameVC : public JVBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kTitle[] = "小号管理";
    static constexpr char kBadName[] = "请输入有效字符";
    static constexpr size_t kMaxNameLength = 8;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The sub-account list; a reply with "a" 1 replaces the rows. Each call makes the
    // lists asked for before it stale: only the latest one's answer is taken, so a
    // list an earlier reload read before a rename cannot come back last and show the
    // old nickname.
    void loadData();
    // Adds a sub-account of that name; the list is asked for again when it is made
    // or when the request is lost.
    void addSubNameWithName(const std::string& name);
    // The rename alert for model's sub-account.
    void showEditSubnameAlterWithModel(const std::shared_ptr<JVSuSubNameModel>& model);
    void doEditSubNameWithModel(const std::shared_ptr<JVSuSubNameModel>& model, const std::string& nickname);
    // Actions of the scene's add and logout controls.
    void addSubName();
    void doLogout();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // A tap on a row's body opens the rename alert.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Outlets.
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::View> headerView;  // the card with avatar and account name
    std::shared_ptr<ui::View> buttonsView;  // the add and logout controls

    std::vector<std::shared_ptr<JVSuSubNameModel>> dataSource;
    std::function<void()> logoutBlock;
    std::string iconUrl;

private:
    void _initUI();
    // An alert with one name field whose confirmation passes a valid name to done.
    void showNameAlert(const std::string& title, std::function<void(JVSuSubNameVC&, const std::string&)> done);
    void toast(const std::optional<std::string>& message);
    // An add or rename lost in transport may still have been made: says it failed
    // and asks for the list, which shows what the server holds.
    void writeLost();

    // Raised by every list request; an answer of an older one is dropped.
    uint64_t listGeneration_ = 0;
};
