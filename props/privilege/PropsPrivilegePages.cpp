/*
 * Enters the privilege family's page classes into the page registry and the tier cells, by screen
 * kind, orientation and menu number.
 */
#include "props/privilege/PropsPrivilegePages.h"

#include "props/privilege/VZJHLargeBillCell.h"
#include "props/privilege/VZJHPorLargeBillCell.h"
#include "props/privilege/VZJHPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeRightCell.h"
#include "props/privilege/VZPorQuestionnAireCell.h"
#include "props/privilege/VZQuestionnAireCell.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsTierCells.h"

void PropsPrivilegePages::registerPages(PropsPageRegistry& registry, PropsTierCells& tierCells) {
    using Kind = PropsPageRegistry::Kind;
    using Registry = PropsPageRegistry;
    // The flag is true for landscape and false for portrait. Menus 3, 4 and 5 share one class per
    // orientation; PropsPrivilegeRules holds what differs between them.
    registry.add(Kind::Gifts, true, {3, 4, 5}, Registry::page<VZJHPrivilegeCell>("VZJHPrivilegeCell"));
    registry.add(Kind::Gifts, false, {3, 4, 5}, Registry::page<VZPorPrivilegeCell>("VZPorPrivilegeCell"));
    registry.add(Kind::Gifts, true, {18}, Registry::page<VZJHLargeBillCell>("VZJHLargeBillCell"));
    registry.add(Kind::Gifts, false, {18}, Registry::page<VZJHPorLargeBillCell>("VZJHPorLargeBillCell"));
    // The questionnaire is one of two sub-pages of its menu, so a menu number alone would not pick
    // it out and it has its own setter.
    registry.setQuestionnaire(true, Registry::page<VZQuestionnAireCell>("VZQuestionnAireCell"));
    registry.setQuestionnaire(false, Registry::page<VZPorQuestionnAireCell>("VZPorQuestionnAireCell"));
    tierCells.setPrivilege(Registry::page<VZPorPrivilegeRightCell>("VZPorPrivilegeRightCell"));
}
