#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/TableView.h"

// Which page shows a menu: one table from (kind of pane, orientation, menu id) to a
// page class, given as its name (the table's reuse identifier) and its factory.
// A menu with no page shows the base page of its kind and orientation. standard()
// starts with the base pages and placeholders; each page family's registering
// function, which the props entry calls at start, adds its pages with add():
//     registry.add(Kind::Gifts, true, {3, 4, 5}, page<VZJHPrivilegeCell>("VZJHPrivilegeCell"));
class PropsPageRegistry {
public:
    // Gift and discount screens, or the mall.
    enum class Kind { Gifts, Mall };

    struct Page {
        std::string name;
        ui::TableView::CellFactory factory;
    };

    template <typename Cell>
    static Page page(std::string name) {
        return {std::move(name),
                [](ui::TableViewCell::Style style, const std::string& id) { return std::make_shared<Cell>(style, id); }};
    }

    // The table the props screens use (main queue only).
    static PropsPageRegistry& standard();

    // The page of the menus; a later add for the same menu replaces the earlier.
    void add(Kind kind, bool landscape, const std::vector<int64_t>& menuIds, const Page& page);
    // The questionnaire, the second sub-page of the day-welfare menu (9) of gift
    // screens; the pane chooses it from the stored extra sub-menus.
    void setQuestionnaire(bool landscape, Page page);
    // The questionnaire page, else the base page of the gift screens.
    const Page& questionnaire(bool landscape) const;
    // The page of the menus that have none of their own.
    void setBase(Kind kind, bool landscape, Page page);

    // The page of the menu id text (its leading integer; a text that is not a
    // number reads as 0), else the base page (a bare page cell while none is set).
    const Page& pageFor(Kind kind, bool landscape, std::string_view menuId) const;
    // The base page and every other page of the kind and orientation (the gift
    // screens' questionnaire too), each once.
    std::vector<Page> pages(Kind kind, bool landscape) const;

private:
    using Key = std::tuple<Kind, bool, int64_t>;

    const Page& base(Kind kind, bool landscape) const;

    std::map<Key, Page> pages_;
    std::map<std::pair<Kind, bool>, Page> bases_;
    std::map<bool, Page> questionnaires_;
};
