/*
 * Keeps a list of handlers by name and calls the matching ones inside post(), before it returns.
 * Observers are shared between the list and any post in progress: removal takes them off the list
 * and sets a flag, which the post reads before each call. Tokens count up from 1, so Token{}
 * matches no observer, and a Registration pairs a token with a weak watch on the centre's life.
 */
#include "platform/base/NotificationCenter.h"

#include <utility>

#include "platform/base/CrashGuard.h"
#include "platform/base/Format.h"
#include "platform/base/MainThread.h"
#include "platform/base/Registry.h"

namespace base {

NotificationCenter::Registration::Registration(Registration&& other) noexcept
    : center_(std::exchange(other.center_, nullptr)),
      centerAlive_(std::exchange(other.centerAlive_, {})),
      token_(std::exchange(other.token_, Token{})) {}

NotificationCenter::Registration& NotificationCenter::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // Removes the observer held so far; once its token is overwritten, this registration could
        // no longer do it.
        reset();
        center_ = std::exchange(other.center_, nullptr);
        centerAlive_ = std::exchange(other.centerAlive_, {});
        token_ = std::exchange(other.token_, Token{});
    }
    return *this;
}

void NotificationCenter::Registration::reset() {
    // The watch is tested before center_ is used, since the pointer dangles once the centre is
    // gone. alive_ is the centre's last member and so is destroyed first: a registration kept by a
    // handler finds it expired while the list is torn down.
    if (center_ && !centerAlive_.expired()) center_->removeObserver(token_);
    center_ = nullptr;
    centerAlive_.reset();
    token_ = Token{};
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Kept by the registry for the whole process, so registrations held by static
    // objects can still remove themselves while the process exits.
    return Registry::instance<NotificationCenter>([] { return std::shared_ptr<NotificationCenter>(new NotificationCenter()); });
}

// The centre stays and lastToken_ goes on counting, so an old registration cannot remove an
// observer added later.
void NotificationCenter::resetDefault() { defaultCenter().removeAllObservers(); }

NotificationCenter::Token NotificationCenter::addObserver(std::string_view name, Handler handler,
                                                          const void* owner) {
    if (!handler) {
        CrashGuard::shared().report(MisuseKind::NotificationCenter,
                                    format("observer of \"%@\" added without a handler", std::string(name)));
        return Token{};
    }
    BASE_ASSERT_MAIN_THREAD();
    auto observer = std::make_shared<Observer>();
    observer->token = Token{++lastToken_};
    observer->name = std::string(name);
    observer->owner = owner;
    observer->handler = std::move(handler);
    observers_.push_back(observer);
    return observer->token;
}

NotificationCenter::Registration NotificationCenter::observe(std::string_view name, Handler handler) {
    return Registration(*this, addObserver(name, std::move(handler)));
}

void NotificationCenter::removeObserver(Token token) {
    BASE_ASSERT_MAIN_THREAD();
    removeWhere([token](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserver(const void* owner) {
    // Observers added without an owner store null, so a null here would match all of them.
    if (!owner) return;
    BASE_ASSERT_MAIN_THREAD();
    removeWhere([owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::removeAllObservers() {
    BASE_ASSERT_MAIN_THREAD();
    removeWhere([](const Observer&) { return true; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer&)>& matches) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (!matches(*o)) return false;
        o->removed = true;  // a post in progress holds it and checks this flag
        return true;
    });
}

void NotificationCenter::post(std::string_view name, Value userInfo, const void* object) {
    BASE_ASSERT_MAIN_THREAD();
    std::vector<std::shared_ptr<Observer>> targets;
    for (const auto& o : observers_) {
        if (o->name.empty() || o->name == name) targets.push_back(o);
    }
    // Handlers run over a copy of the list, so they can add, remove and post.
    const Notification notification{std::string(name), std::move(userInfo), object};
    // targets shares ownership, so a handler that removes its own observer is not destroyed while
    // it runs.
    for (const auto& o : targets) {
        if (!o->removed) o->handler(notification);
    }
}

}  // namespace base
