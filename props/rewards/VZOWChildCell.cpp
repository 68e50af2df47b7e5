/*
 * Hands the landscape row's measures, caption, button images and colour to OnlineWelfareRow, which
 * does the work; nothing else is added here.
 */
#include "props/rewards/VZOWChildCell.h"

VZOWChildCell::VZOWChildCell(Style style, std::string reuseIdentifier)
    : OnlineWelfareRow(style, std::move(reuseIdentifier),
                       {true, {0, 0, 458, 78}, 48, 48, 64, {54, 12, 62, 66}, {373, 25, 75, 26}, "一键领取",
                        "VADUVIVO.bundle/gifts/time_btn_normal", "VADUVIVO.bundle/gifts/time_btn_disabled",
                        ui::Color::rgb(121, 94, 24)}) {}
