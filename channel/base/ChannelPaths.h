#pragma once

#include <array>
#include <string>
#include <string_view>

// The channel server's address table: the protocol version, the base address, the
// box-app values and the 65 API paths. An API address is the base address followed
// directly by a path (the base ends with "/", no path starts with one). The server's
// addresses are deployment values read from Settings.plist; the paths are fixed.
// Constant names follow the path: "login/dologin" is kLoginDologin.
class ChannelPaths {
public:
    // How a path is reached: the scrambled transport (NetWorkManager), the plain
    // form transport (HVJDizNetTool) or a web page opened in a web screen.
    enum class Transport { Scrambled, Plain, WebPage };
    struct Entry {
        const char* path;
        Transport transport;
    };

    static constexpr const char* kProtocolVersion = "4";
    static constexpr const char* kBoxScheme = "zeluBox://";
    static constexpr const char* kRebateKey = "fanliURL";
    // The platform marker that pay requests and the SDK-information request send.
    static constexpr const char* kPlatformMarker = "ios";

    // Login, registration and account.
    static constexpr const char* kLoginTelregister = "Login/telregister";
    static constexpr const char* kLoginDologin = "login/dologin";
    static constexpr const char* kLoginAutoLogin = "Login/auto_login";
    static constexpr const char* kLoginRegister = "login/register";
    static constexpr const char* kLoginOneRegister = "login/oneRegister";
    static constexpr const char* kSdkhomeYzm = "Sdkhome/yzm";
    static constexpr const char* kSdkhomeForgetpassword = "Sdkhome/forgetpassword";
    static constexpr const char* kLoginIdcheck = "login/idcheck";
    static constexpr const char* kSdkmsgGetmsg = "Sdkmsg/getmsg";
    static constexpr const char* kLoginxiaoXiaohao = "loginxiao/xiaohao";
    static constexpr const char* kLoginxiaoAddxiaohao = "loginxiao/addxiaohao";
    static constexpr const char* kIndexAdddllog = "Index/adddllog";
    static constexpr const char* kUserSetRole = "User/setRole";
    static constexpr const char* kLoginSetTime = "login/setTime";
    static constexpr const char* kLoginLogout = "login/logout";
    static constexpr const char* kAgreementXieyi = "Agreement/xieyi";
    static constexpr const char* kUserYinsi = "User/yinsi";

    // Pay.
    static constexpr const char* kPayBillionGetPayWayios = "PayBillion/getPayWayios";
    static constexpr const char* kPayxiaoGetcoupons = "payxiao/getcoupons";
    static constexpr const char* kTtbpayGetTTB = "Ttbpay/getTTB";
    static constexpr const char* kTtbpayGetDJQ = "Ttbpay/getDJQ";
    static constexpr const char* kTtbpayBillionTtbnew = "TtbpayBillion/ttbnew";
    static constexpr const char* kTtbpayBillionDjqpay = "TtbpayBillion/djqpay";
    static constexpr const char* kTtbpayBillionStarcoinpay = "TtbpayBillion/starcoinpay";
    static constexpr const char* kAlipayappBillionApppay = "AlipayappBillion/apppay";
    static constexpr const char* kAlipayappotherBillionApppay = "AlipayappotherBillion/apppay";
    static constexpr const char* kWxh5BillionH5pay = "Wxh5Billion/h5pay";
    static constexpr const char* kWxh5otherBillionH5pay = "Wxh5otherBillion/h5pay";
    static constexpr const char* kPayGetUserSuccess = "Pay/getUserSuccess";
    static constexpr const char* kAlipayAlipay = "Alipay/alipay";
    static constexpr const char* kWxh5ptbWxpay = "Wxh5ptb/wxpay";
    static constexpr const char* kH5payPay = "H5pay/pay";
    static constexpr const char* kPayPayRecords = "pay/payRecords";
    static constexpr const char* kServiceGetkefu = "Service/getkefu";

    // Account centre.
    static constexpr const char* kSdkhomexiaoIndex = "sdkhomexiao/index";
    static constexpr const char* kSdkhomeMyxiaohao = "Sdkhome/myxiaohao";
    static constexpr const char* kSdkhomeEditxiaohao = "Sdkhome/editxiaohao";
    static constexpr const char* kSdkhomeBdtel = "Sdkhome/bdtel";
    static constexpr const char* kSdkhomeJiebang = "Sdkhome/jiebang";
    static constexpr const char* kUserexpandGetptblog = "Userexpand/getptblog";
    static constexpr const char* kUserexpandPayptblog = "Userexpand/payptblog";
    static constexpr const char* kSdkhomeGetdjqlog = "Sdkhome/getdjqlog";
    static constexpr const char* kSdkhomePaydjqlog = "Sdkhome/paydjqlog";
    static constexpr const char* kSdkhomeGetstarcoinlog = "Sdkhome/getstarcoinlog";
    static constexpr const char* kSdkhomePaystarcoinlog = "Sdkhome/paystarcoinlog";
    static constexpr const char* kSdkdetailxiaoCouponlists = "Sdkdetailxiao/couponlists";
    static constexpr const char* kSdkdetailxiaoGetcoupon = "Sdkdetailxiao/getcoupon";
    static constexpr const char* kSdkdetailxiaoGetcouponall = "Sdkdetailxiao/getcouponall";
    static constexpr const char* kSdkhomexiaoMycoupon = "Sdkhomexiao/mycoupon";
    static constexpr const char* kSdkdetailxiaoRecord = "Sdkdetailxiao/record";
    static constexpr const char* kSdkdetailxiaoAllRecord = "Sdkdetailxiao/allRecord";
    static constexpr const char* kMynewsListnews = "Mynews/listnews";
    static constexpr const char* kMynewsNews = "Mynews/news";
    static constexpr const char* kSdkhomeBookinglist = "Sdkhome/bookinglist";
    static constexpr const char* kSdkhomeMybookinglist = "Sdkhome/mybookinglist";
    static constexpr const char* kSdkdetailFuli = "Sdkdetail/fuli";
    static constexpr const char* kSdkdetailGameActivity = "Sdkdetail/gameActivity";
    static constexpr const char* kSdkdetail1Card = "Sdkdetail1/card";
    static constexpr const char* kCard1Receive = "Card1/receive";
    static constexpr const char* kServerLists2 = "Server/lists2";
    static constexpr const char* kSdkdetailGonglue = "Sdkdetail/gonglue";
    static constexpr const char* kSdkcommentsGet = "Sdkcomments/get";
    static constexpr const char* kSdkcommentsListscomments = "Sdkcomments/listscomments";
    static constexpr const char* kSdkcommentsCommit = "Sdkcomments/commit";
    static constexpr const char* kSdkcommentsGood = "Sdkcomments/good";

    // Every path of the table with its transport, in table order.
    static const std::array<Entry, 65>& all();

    // The base address (setting channelBaseURL; http or https, ending in
    // "/sdkapicoupon2/"); empty when the setting is missing, so that requests
    // fail as malformed instead of going elsewhere.
    static std::string baseAddress();
    // baseAddress() followed by path.
    static std::string url(std::string_view path);
    // The box download page (setting channelBoxDownloadURL), opened with "?ag="
    // and the channel id appended when the box app is not installed.
    static std::string boxDownloadPage();
    // The "Referer" header of the WeChat pay page (setting channelPayReferer): the
    // channel server's host name followed by "://".
    static std::string payReferer();
};
