/*
 * Hands the login to the box app through an address in its own scheme that carries the game id, or
 * opens the download page with the channel id when that address can't be opened.
 */
#include "channel/login/JVQuickLoginView.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Format.h"
#include "platform/ui/Application.h"

void JVQuickLoginView::doBtnClick() {
    ShareVale& state = ShareVale::sharedInstance();
    const auto gameID = state.gameID();
    const std::string address =
        base::format("%@quickLogin&%@", ChannelPaths::kBoxScheme, gameID ? gameID->c_str() : nullptr);
    ui::Application& application = ui::Application::shared();
    if (application.canOpenURL(address)) {
        application.openURL(address);
        // Without this return the download page would be opened as well.
        return;
    }
    const auto chanelid = state.chanelid();
    application.openURL(
        base::format("%@?ag=%@", ChannelPaths::boxDownloadPage(), chanelid ? chanelid->c_str() : nullptr));
}
