/*
 * Supplies nothing but a look: the constructor hands PropsLimitBuyRow the portrait background, the
 * frames and the sizes, and the row's behaviour stays in that base class.
 */
#include "props/gifts/VZPorLimitBuyChildCell.h"

VZPorLimitBuyChildCell::VZPorLimitBuyChildCell(Style style, std::string reuseIdentifier)
    : PropsLimitBuyRow(style, std::move(reuseIdentifier),
                       Look{false,
                            "VADUVIVO.bundle/portrait/bg_timebuy",
                            {0, 0, 330, 98},
                            {0, 6, 305, 20},
                            {245, 28, 70, 25},
                            {5, 30, 245, 65},
                            {250, 50, 70, 25},
                            ui::TextAlignment::Right,
                            48,
                            45,
                            5}) {}
