/*
 * Empties the player's choices and leaves the order's other fields standing.
 */
#include "channel/pay/JVPayValues.h"

void JVPayValues::clearChoice() {
    payAmount.clear();
    voucherAmount.clear();
    voucherId.reset();
}
