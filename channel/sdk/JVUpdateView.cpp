/*
 * Passes on the update address VEVuzInitUtil holds at the tap.
 */
#include "channel/sdk/JVUpdateView.h"

#include "channel/base/JVExternalURL.h"
#include "channel/sdk/VEVuzInitUtil.h"

void JVUpdateView::goToUrl() { JVExternalURL::openServerAddress(VEVuzInitUtil::sharedInstance().updateUrl); }
