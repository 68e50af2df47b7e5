/*
 * Sets up the shared pane for gift pages in portrait.
 */
#include "props/screens/VZPorContentViewController.h"

VZPorContentViewController::VZPorContentViewController(const PropsPageRegistry& registry) : PropsContentPane(Kind::Gifts, false, registry) {}
