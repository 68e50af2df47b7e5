#pragma once

// The codes a page sends upward through its event block, with the datum each
// carries. Rows inside a page report to their page with the same codes; the page
// handles the ones it owns and passes the rest on unchanged. A container ignores
// every code it does not list; 6, 10 and 11 are not used.
enum PropsEventType : long {
    // Buy a pack: {"good_id", "remarks", "title", "money"}. Gift and discount screens.
    PropsEventBuy = 0,
    // Reload the current menu; the datum is not read. Every container.
    PropsEventReload = 1,
    // Claim a total-charge tier: {"good_id": full_id}. Stays in its page.
    PropsEventTotalChargeClaim = 2,
    // Claim an online-time row: {"good_id": tid}. Stays in its page.
    PropsEventOnlineClaim = 3,
    // Open the coin exchange of a row: {"good_id": ID}. Stays in its page.
    PropsEventCoinExchange = 4,
    // Claim the holiday gift: "1". Stays in its page.
    PropsEventHolidayClaim = 5,
    // Buy a mall entry: the entry model. The mall.
    PropsEventMallBuy = 7,
    // Buy a privilege row: {menu id: the row}. Gift and discount screens.
    PropsEventPrivilegeBuy = 8,
    // Open the recharge page: "charge". Gift screens; the portrait discount screen closes.
    PropsEventRecharge = 9,
    // Claim a luck-flop row: {"good_id": online_times}. Stays in its pop-up.
    PropsEventLuckFlopClaim = 12,
};
