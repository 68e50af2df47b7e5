/*
 * Joins the fixed API paths to the addresses kept in the settings, and lists each path with the
 * transport it belongs to. The address methods go through setting(), which looks the value up on
 * each call and keeps no copy here. A missing setting is logged and becomes an empty string, so
 * callers get no error and have to cope with an empty or shortened address.
 */
#include "channel/base/ChannelPaths.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace {

std::string setting(std::string_view key) {
    // An absent setting and one stored as an empty string give the caller the same result; only
    // the absent one leaves a log line.
    std::optional<std::string> value = base::Settings::string(key);
    if (!value) base::logf("ChannelPaths: the setting %@ is missing", key);
    return value.value_or("");
}

}  // namespace

const std::array<ChannelPaths::Entry, 65>& ChannelPaths::all() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The size is part of the type and has to change together with the list, here and
    // in the header: an entry too many does not compile, but one too few does, and leaves a last
    // entry with a null path marked Scrambled. The table only records the transport; a request
    // still goes over whichever one its caller uses, so a path that moves to another transport
    // needs both places changed.
    static const std::array<Entry, 65> entries = {{
        {kLoginTelregister, Transport::Scrambled},
        {kLoginDologin, Transport::Scrambled},
        {kLoginAutoLogin, Transport::Scrambled},
        {kLoginRegister, Transport::Scrambled},
        {kLoginOneRegister, Transport::Scrambled},
        {kSdkhomeYzm, Transport::Plain},
        {kSdkhomeForgetpassword, Transport::Scrambled},
        {kLoginIdcheck, Transport::Scrambled},
        {kSdkmsgGetmsg, Transport::Scrambled},
        {kLoginxiaoXiaohao, Transport::Scrambled},
        {kLoginxiaoAddxiaohao, Transport::Scrambled},
        {kIndexAdddllog, Transport::Plain},
        {kUserSetRole, Transport::Scrambled},
        {kLoginSetTime, Transport::Scrambled},
        {kLoginLogout, Transport::Scrambled},
        {kAgreementXieyi, Transport::WebPage},
        {kUserYinsi, Transport::WebPage},
        {kPayBillionGetPayWayios, Transport::Scrambled},
        {kPayxiaoGetcoupons, Transport::Scrambled},
        {kTtbpayGetTTB, Transport::Scrambled},
        {kTtbpayGetDJQ, Transport::Scrambled},
        {kTtbpayBillionTtbnew, Transport::Scrambled},
        {kTtbpayBillionDjqpay, Transport::Scrambled},
        {kTtbpayBillionStarcoinpay, Transport::Scrambled},
        {kAlipayappBillionApppay, Transport::Scrambled},
        {kAlipayappotherBillionApppay, Transport::Scrambled},
        {kWxh5BillionH5pay, Transport::Scrambled},
        {kWxh5otherBillionH5pay, Transport::Scrambled},
        {kPayGetUserSuccess, Transport::Scrambled},
        {kAlipayAlipay, Transport::Scrambled},
        {kWxh5ptbWxpay, Transport::Scrambled},
        {kH5payPay, Transport::Scrambled},
        {kPayPayRecords, Transport::Scrambled},
        {kServiceGetkefu, Transport::Scrambled},
        {kSdkhomexiaoIndex, Transport::Scrambled},
        {kSdkhomeMyxiaohao, Transport::Scrambled},
        {kSdkhomeEditxiaohao, Transport::Scrambled},
        {kSdkhomeBdtel, Transport::Scrambled},
        {kSdkhomeJiebang, Transport::Scrambled},
        {kUserexpandGetptblog, Transport::Plain},
        {kUserexpandPayptblog, Transport::Plain},
        {kSdkhomeGetdjqlog, Transport::Plain},
        {kSdkhomePaydjqlog, Transport::Plain},
        {kSdkhomeGetstarcoinlog, Transport::Plain},
        {kSdkhomePaystarcoinlog, Transport::Plain},
        {kSdkdetailxiaoCouponlists, Transport::Plain},
        {kSdkdetailxiaoGetcoupon, Transport::Scrambled},
        {kSdkdetailxiaoGetcouponall, Transport::Scrambled},
        {kSdkhomexiaoMycoupon, Transport::Plain},
        {kSdkdetailxiaoRecord, Transport::Plain},
        {kSdkdetailxiaoAllRecord, Transport::Plain},
        {kMynewsListnews, Transport::Plain},
        {kMynewsNews, Transport::Plain},
        {kSdkhomeBookinglist, Transport::Plain},
        {kSdkhomeMybookinglist, Transport::Plain},
        {kSdkdetailFuli, Transport::Plain},
        {kSdkdetailGameActivity, Transport::Plain},
        {kSdkdetail1Card, Transport::Plain},
        {kCard1Receive, Transport::Scrambled},
        {kServerLists2, Transport::Plain},
        {kSdkdetailGonglue, Transport::Plain},
        {kSdkcommentsGet, Transport::Plain},
        {kSdkcommentsListscomments, Transport::Plain},
        {kSdkcommentsCommit, Transport::Plain},
        {kSdkcommentsGood, Transport::Plain},
    }};
    return entries;
}

std::string ChannelPaths::baseAddress() { return setting("channelBaseURL"); }

// Plain joining, with no separator added or checked. Without the base setting the result is the
// bare path, such as "login/dologin", which has neither scheme nor host.
std::string ChannelPaths::url(std::string_view path) { return baseAddress() + std::string(path); }

// Returned without the channel query, which the opener appends.
std::string ChannelPaths::boxDownloadPage() { return setting("channelBoxDownloadURL"); }

// Used as it is stored: nothing here derives it from the base address, so a change of server means
// changing both settings.
std::string ChannelPaths::payReferer() { return setting("channelPayReferer"); }
