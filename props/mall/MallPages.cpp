/*
 * Ties the mall's menu numbers to the page cells that draw them. It is one flat table of
 * registrations, two per menu, and keeps nothing itself: what is added lives in the registry
 * passed in.
 */
#include "props/mall/MallPages.h"

#include "props/mall/BugTurnTable.h"
#include "props/mall/ResourceCabinet.h"
#include "props/mall/SponsorVIPProps.h"
#include "props/mall/SuperTurnTable.h"
#include "props/mall/WelfareTurnTable.h"
#include "props/screens/PropsPageRegistry.h"

void registerMallPages(PropsPageRegistry& registry) {
    using Kind = PropsPageRegistry::Kind;
    using Registry = PropsPageRegistry;
    // The flag is true for the landscape cell and false for the portrait one, whose class name
    // starts with VZPor. The orientations are registered apart, so a new menu needs both lines,
    // and the string repeats the class name.
    registry.add(Kind::Mall, true, {11}, Registry::page<VZResourceCabinetCell>("VZResourceCabinetCell"));
    registry.add(Kind::Mall, false, {11}, Registry::page<VZPorResourceCabinetCell>("VZPorResourceCabinetCell"));
    registry.add(Kind::Mall, true, {12}, Registry::page<VZWelfareTurnTableCell>("VZWelfareTurnTableCell"));
    registry.add(Kind::Mall, false, {12}, Registry::page<VZPorWelfareTurnTableCell>("VZPorWelfareTurnTableCell"));
    registry.add(Kind::Mall, true, {13}, Registry::page<VZSuperTurnTableCell>("VZSuperTurnTableCell"));
    registry.add(Kind::Mall, false, {13}, Registry::page<VZPorSuperTurnTableCell>("VZPorSuperTurnTableCell"));
    registry.add(Kind::Mall, true, {14}, Registry::page<VZSponsorVIPPropsCell>("VZSponsorVIPPropsCell"));
    registry.add(Kind::Mall, false, {14}, Registry::page<VZPorSponsorVIPPropsCell>("VZPorSponsorVIPPropsCell"));
    registry.add(Kind::Mall, true, {15}, Registry::page<VZBugTurnTableCell>("VZBugTurnTableCell"));
    registry.add(Kind::Mall, false, {15}, Registry::page<VZPorBugTurnTableCell>("VZPorBugTurnTableCell"));
}
