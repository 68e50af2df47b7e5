#pragma once

#include "sdkkit/LoginLife.h"

// The login a request of the core is sent for. Every request sent on a login's
// behalf (the login exchange, the role report, the order, the web-pay sheet's
// order check, the can-enter check) carries the mark of the login it was sent
// under, and the core's client checks it before it calls the request's blocks: a
// reply that comes after that login has ended reaches no block and shows nothing.
// So do the results that hop to the page and the pay outcomes of an order. A
// login ends with a logout, and when another player's login takes its place
// (CoreState).
//
// A default mark belongs to no login and never ends: the start-up request, the
// replacement images and the notices. Copied into blocks; main queue only (the URL
// loader's queue runs its blocks on the main thread's loop).
using CoreLoginMark = LoginLife::Mark;
