/*
 * Sets up the shared pane for gift pages in landscape.
 */
#include "props/screens/VZJHRightBaseController.h"

VZJHRightBaseController::VZJHRightBaseController(const PropsPageRegistry& registry) : PropsContentPane(Kind::Gifts, true, registry) {}
