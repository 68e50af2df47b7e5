/*
 * Fixes the shared content pane to the mall kind and passes the registry on.
 */
#include "props/screens/VZPropsMallRightBaseController.h"

VZPropsMallRightBaseController::VZPropsMallRightBaseController(const PropsPageRegistry& registry) : PropsContentPane(Kind::Mall, true, registry) {}
