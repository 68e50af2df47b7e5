/*
 * Gives PropsLimitBuyRow its landscape look and adds no behaviour of its own; the look's values
 * are positional, so their order has to follow the fields of Look.
 */
#include "props/gifts/VZLimitBuyChildCell.h"

VZLimitBuyChildCell::VZLimitBuyChildCell(Style style, std::string reuseIdentifier)
    : PropsLimitBuyRow(style, std::move(reuseIdentifier),
                       Look{true,
                            "VADUVIVO.bundle/gifts/limitbuy_cellbg",
                            {0, 0, 465, 105},
                            {10, 20, 80, 40},
                            {10, 60, 80, 20},
                            {90, 25, 270, 65},
                            {375, 40, 75, 26},
                            ui::TextAlignment::Center,
                            60,
                            56,
                            0}) {}
