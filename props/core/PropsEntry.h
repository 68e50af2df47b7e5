#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the props core, screens and pages ask of the props entry (VZPropsSDK), which
// sits above them: the texts it was set up with, which every props request carries;
// the host, which takes the order of a purchase made in a screen; the pop-up
// scheduler, which runs again after some screens close; and the count of logouts,
// by which a reply tells that the role it was asked for has gone; and the login's
// end, which takes what the login shows outside any screen off the window. The entry
// installs its side when it is set up. Before that the current entry is this class
// itself: no texts, an order goes nowhere, no scheduler runs, nothing is closed at a
// logout. Main queue only.
class PropsEntry {
public:
    // Posted by the screen containers as they show ({"isopen": "1"}) and close
    // ({"isopen": "0"}); the entry posts the second when an order is paid (no user info).
    static constexpr char kOpenPropsNotification[] = "VZPROPSOPENPROPSNotification";
    static constexpr char kPaySuccessNotification[] = "VZPROPSPAYSUCCESSNotification";

    virtual ~PropsEntry() = default;

    // The installed entry, else the one without texts.
    static PropsEntry& current();
    // Makes entry the current one; none: the one without texts again.
    static void install(std::shared_ptr<PropsEntry> entry);

    // The device identifier and the platform id of the entry's set-up.
    virtual std::optional<std::string> devicesInfo() const { return std::nullopt; }
    virtual std::optional<std::string> platformId() const { return std::nullopt; }
    // Hands the order JSON of a purchase in a props screen to the host.
    virtual void props_order(const std::string& /*orderJson*/) {}
    // Runs the pop-up scheduler over its queue.
    virtual void popLogic() {}
    // How many logouts there have been so far; from any queue (a reply on the URL
    // loader's queue may ask).
    virtual unsigned logouts() const { return 0; }
    // close runs at the next logout, unless owner (a view the login shows outside
    // any screen) has gone by then.
    virtual void closeAtLogout(std::weak_ptr<const void> /*owner*/, std::function<void()> /*close*/) {}
};
