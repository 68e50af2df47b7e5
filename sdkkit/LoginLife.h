#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One player's login as a layer lives through it, from its start to its end. It
// hands out marks, which every request and result made on the login's behalf
// carries, and it keeps what closes each screen, sheet, window, timer and poll the
// login shows. Its end is one event: every mark made under it has ended from then
// on, so an answer that comes later reaches no block, and everything it keeps
// closes, the newest first; the next login starts with nothing. A default mark
// belongs to no login and never ends (a request that outlives logins: start-up,
// update checks). Each layer keeps its own (the core's, the channel's, the props
// SDK's); a layer whose login another layer's end must end as well hears that end
// as it happens (the core hears the channel's). Main queue only.
class LoginLife {
public:
    class Mark {
    public:
        Mark() = default;

        // Whether the login the mark was made under has ended.
        bool ended() const { return bound_ && term_.expired(); }

    private:
        friend class LoginLife;
        explicit Mark(std::weak_ptr<const void> term) : term_(std::move(term)), bound_(true) {}

        std::weak_ptr<const void> term_;
        bool bound_ = false;
    };

    // The mark of the current login.
    Mark mark() const { return Mark(term_); }
    // close runs when the current login ends, unless owner (the screen, window or
    // timer that close takes away) has gone by then.
    void closeAtEnd(std::weak_ptr<const void> owner, std::function<void()> close);
    // Ends the current login and starts the next: every mark made so far has ended,
    // the end listener hears of it, and then the closes of the owners still there
    // run, the newest first.
    void end();
    // What hears every end from now on, after its marks have ended and before
    // anything of it closes: the end of another layer's login that must end with
    // this one, in the same turn.
    void setEndListener(std::function<void()> listener) { endListener_ = std::move(listener); }

private:
    struct Closing {
        std::weak_ptr<const void> owner;
        std::function<void()> close;
    };
    struct Term {
        std::vector<Closing> closings;
    };

    std::shared_ptr<Term> term_ = std::make_shared<Term>();
    std::function<void()> endListener_;
};
