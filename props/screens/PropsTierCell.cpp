/*
 * The default bind does nothing, so a subclass must override it.
 */
#include "props/screens/PropsTierCell.h"

void PropsTierCell::bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>&, long) {}
