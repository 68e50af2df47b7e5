/*
 * Maps a pane kind, orientation and menu id to the page that shows it. makeStandard fills the
 * shared table with base pages and placeholders, and later add calls overwrite single entries.
 * Lookups fall back step by step: the menu's own page, then the base page of its kind and
 * orientation, then a bare PropsPageCell.
 */
#include "props/screens/PropsPageRegistry.h"

#include <algorithm>

#include "platform/base/Value.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPlaceholderPageCell.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"
#include "props/screens/VZRightViewCell.h"

namespace {

// The menus that have a page, until each page registers its own class.
const std::vector<int64_t> kGiftMenus = {2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19, 20};
const std::vector<int64_t> kMallMenus = {11, 12, 13, 14, 15};

PropsPageRegistry makeStandard() {
    using Kind = PropsPageRegistry::Kind;
    PropsPageRegistry registry;
    registry.setBase(Kind::Gifts, true, PropsPageRegistry::page<VZRightViewCell>("VZRightViewCell"));
    registry.setBase(Kind::Gifts, false, PropsPageRegistry::page<VZPorContentGiftCell>("VZPorContentGiftCell"));
    registry.setBase(Kind::Mall, true, PropsPageRegistry::page<VZPropsRightBaseCell>("VZPropsRightBaseCell"));
    registry.setBase(Kind::Mall, false, PropsPageRegistry::page<VZPorContentMallCell>("VZPorContentMallCell"));
    const auto placeholder = PropsPageRegistry::page<PropsPlaceholderPageCell>("PropsPlaceholderPageCell");
    // Both orientations get the same placeholder, so replacing a menu's page in one orientation
    // leaves the placeholder in the other.
    for (bool landscape : {true, false}) {
        registry.add(Kind::Gifts, landscape, kGiftMenus, placeholder);
        registry.add(Kind::Mall, landscape, kMallMenus, placeholder);
        registry.setQuestionnaire(landscape, placeholder);
    }
    return registry;
}

}  // namespace

PropsPageRegistry& PropsPageRegistry::standard() {
    // Built on the first call and shared from then on, so pages added through the returned
    // reference are seen by later callers.
    static PropsPageRegistry registry = makeStandard();
    return registry;
}

void PropsPageRegistry::add(Kind kind, bool landscape, const std::vector<int64_t>& menuIds, const Page& page) {
    for (int64_t id : menuIds) pages_[{kind, landscape, id}] = page;
}

void PropsPageRegistry::setBase(Kind kind, bool landscape, Page page) {
    bases_[{kind, landscape}] = std::move(page);
}

void PropsPageRegistry::setQuestionnaire(bool landscape, Page page) {
    questionnaires_[landscape] = std::move(page);
}

const PropsPageRegistry::Page& PropsPageRegistry::questionnaire(bool landscape) const {
    auto it = questionnaires_.find(landscape);
    return it == questionnaires_.end() ? base(Kind::Gifts, landscape) : it->second;
}

const PropsPageRegistry::Page& PropsPageRegistry::base(Kind kind, bool landscape) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const Page bare = page<PropsPageCell>("PropsPageCell");
    auto it = bases_.find({kind, landscape});
    return it == bases_.end() ? bare : it->second;
}

// The reference points into the map: adding other menus leaves it valid, but a later add for the
// same menu changes the page behind it.
const PropsPageRegistry::Page& PropsPageRegistry::pageFor(Kind kind, bool landscape, std::string_view menuId) const {
    // In the standard table, "7" on a gift screen finds the placeholder, while "99" has no entry
    // and gets the base page. The member base() does not hide the namespace here, as a name before
    // :: is looked up among namespaces and types, not functions.
    auto it = pages_.find({kind, landscape, base::integerValue(menuId)});
    return it == pages_.end() ? base(kind, landscape) : it->second;
}

std::vector<PropsPageRegistry::Page> PropsPageRegistry::pages(Kind kind, bool landscape) const {
    std::vector<Page> result = {base(kind, landscape)};
    const auto addOnce = [&result](const Page& page) {
        // Pages are compared by name because their factories cannot be compared. The standard gift
        // table thus gives two pages, the base and one placeholder, for its twelve menus and the
        // questionnaire. Two different classes under one name would lose the later one.
        const bool known = std::any_of(result.begin(), result.end(), [&](const Page& p) { return p.name == page.name; });
        if (!known) result.push_back(page);
    };
    for (const auto& entry : pages_) {
        const auto& key = entry.first;
        if (std::get<0>(key) == kind && std::get<1>(key) == landscape) addOnce(entry.second);
    }
    if (kind == Kind::Gifts) addOnce(questionnaire(landscape));
    return result;
}
