/*
 * Closing is left to noticeHiddenBlock; without one the tap does nothing.
 */
#include "channel/login/JVNoticeVC.h"

#include "channel/login/JVLoginNibs.h"

void JVNoticeVC::loadView() { JVLoginNibs::JVNoticeVC(*this); }

void JVNoticeVC::doCloseBtnClick() {
    if (noticeHiddenBlock) noticeHiddenBlock(*this);
}
