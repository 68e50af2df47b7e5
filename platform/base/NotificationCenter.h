#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace base {

// What an observer receives: the posted name, the poster's user info (null when
// none was given) and the object the notification is about (null when none was
// given; for telling posters apart, never dereferenced here).
struct Notification {
    std::string name;
    Value userInfo;
    const void* object = nullptr;
};

// Names the application posts on the default centre.
inline constexpr char kApplicationWillEnterForeground[] = "ApplicationWillEnterForeground";
inline constexpr char kApplicationDidBecomeActive[] = "ApplicationDidBecomeActive";

// Broadcasts named notifications to the observers registered for the name.
// Main thread only. post() calls the handlers synchronously, in registration
// order; an observer added twice is called twice. Handlers may add and remove
// observers (themselves included) and post while a post runs: an observer removed
// during a post is not called after its removal, and one added during a post first
// hears the next post.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    // Identifies one registration; Token{} identifies none.
    enum class Token : uint64_t {};

    // Removes its observer when destroyed, so an observer held by an object never
    // outlives it. A registration that outlives its centre (tests replace the
    // default centre between cases) removes nothing.
    class Registration {
    public:
        Registration() = default;
        Registration(NotificationCenter& center, Token token)
            : center_(&center), centerAlive_(center.alive_), token_(token) {}
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { reset(); }

        // Removes the observer now.
        void reset();
        Token token() const { return token_; }

    private:
        NotificationCenter* center_ = nullptr;
        std::weak_ptr<const bool> centerAlive_;
        Token token_{};
    };

    // The process's centre, where the application and the layers post.
    static NotificationCenter& defaultCenter();
    // Removes every observer of the default centre (tests).
    static void resetDefault();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes name (every name when name is empty). owner, when given, lets
    // removeObserver(owner) remove all of that owner's observers at once. An empty
    // handler registers nothing, gives Token{} and is reported to the crash guard.
    Token addObserver(std::string_view name, Handler handler, const void* owner = nullptr);
    // addObserver() whose removal is tied to the returned registration's lifetime.
    [[nodiscard]] Registration observe(std::string_view name, Handler handler);
    void removeObserver(Token token);
    // Removes every observer added with owner; a null owner removes nothing.
    void removeObserver(const void* owner);
    void removeAllObservers();

    void post(std::string_view name, Value userInfo = {}, const void* object = nullptr);

private:
    struct Observer {
        Token token;
        std::string name;
        const void* owner;
        Handler handler;
        bool removed = false;
    };

    // Marks and drops the observers that match.
    void removeWhere(const std::function<bool(const Observer&)>& matches);

    std::vector<std::shared_ptr<Observer>> observers_;
    uint64_t lastToken_ = 0;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // registrations watch it
};

}  // namespace base
