/*
 * Remembers the logout count at construction and compares it later.
 */
#include "props/core/PropsLogin.h"

#include "props/core/PropsEntry.h"

PropsLogin::PropsLogin() : logouts_(PropsEntry::current().logouts()) {}

bool PropsLogin::ended() const { return PropsEntry::current().logouts() != logouts_; }
