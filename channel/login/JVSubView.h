#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/login/JVSubViewModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
class ViewController;
}  // namespace ui

// The sub-account picker of the login window: lists the account's sub-accounts for
// this game, adds one, and has the channel server record the chosen one as this
// login before handing it to the window. Nib "JVSubView"; main queue.
class JVSubView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using LoginBlock = std::function<void(const JVSubViewModel& model)>;
    static constexpr double kRowHeight = 55;
    static constexpr size_t kMaxNameLength = 8;

    // Shows the main account's name and asks for the list ("loginxiao/xiaohao"). A
    // list, an add or a choice lost in transport says "服务器错误" over the picker; an
    // empty list, a refused add or a refused choice says the server's message, or
    // "服务器错误" when it gave none.
    void loadData();
    // The add button: an alert asking for the new sub-account's name.
    void addSub();
    // 1 to 8 characters, else the toast "请输入有效字符"; then "loginxiao/addxiaohao".
    void addSubNameWithName(const std::string& name);
    // Records the choice ("Index/adddllog"); a reply with "a" above 0 runs loginBlock,
    // else the refusal alert.
    void checkLoginDataWithModel(const JVSubViewModel& model);
    // An alert with the server's message whose "确定" ends the picker (doLogout).
    void showAlterWithTitle(const std::optional<std::string>& message);
    // Empties the list and leaves the panel, uncovering the login pages.
    void doLogout();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Button> addBtn;
    std::vector<JVSubViewModel> dataSource;
    std::weak_ptr<ui::ViewController> myVC;
    LoginBlock loginBlock;

private:
    std::shared_ptr<JVSubView> self();
    void reload(std::vector<JVSubViewModel> rows);
};
