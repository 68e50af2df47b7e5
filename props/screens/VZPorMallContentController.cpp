/*
 * Sets up the shared pane for mall pages in portrait.
 */
#include "props/screens/VZPorMallContentController.h"

VZPorMallContentController::VZPorMallContentController(const PropsPageRegistry& registry) : PropsContentPane(Kind::Mall, false, registry) {}
