#pragma once

#include <memory>

#include "platform/ui/TableViewController.h"
#include "props/screens/PropsMenu.h"

// A landscape props menu: one table row per menu entry (PropsMenu keeps the
// entries, the selection and the red dots). The menus differ in their rows and in
// what a tap does. Main queue only.
class PropsTableMenu : public ui::TableViewController, public PropsMenu {
public:
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(menuArray().size()); }

protected:
    PropsTableMenu() = default;

    std::weak_ptr<PropsMenu> weakMenu() override;
    void reloadRows() override;
    void selectRowQuietly(long row) override;
};
