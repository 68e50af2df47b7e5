/*
 * Hands the portrait row's measures, two-line caption, button images and colour to
 * OnlineWelfareRow, which does the work; nothing else is added here.
 */
#include "props/rewards/VZPorOWChildCell.h"

VZPorOWChildCell::VZPorOWChildCell(Style style, std::string reuseIdentifier)
    : OnlineWelfareRow(style, std::move(reuseIdentifier),
                       {false, {0, 0, 325, 78}, 38, 38, 50, {36, 12, 50, 66}, {287, 14, 36, 48}, "一键\n领取",
                        "VADUVIVO.bundle/portrait/online_btn_normal", "VADUVIVO.bundle/portrait/online_btn_disabled",
                        ui::Color::rgb(85, 84, 84)}) {}
