#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/UrlError.h"
#include "platform/net/UrlLoader.h"

namespace net {

// The loader of unit tests: records every request and completes none until the
// test answers it (or a responder does). Answers are posted to the request's
// completion queue, so they run when the test drains the dispatcher; their bodies
// are bound and decoded as CurlLoader's are (here, on the main thread, as the
// answer is given). Requests no loader may send (malformed URL, method or header)
// are recorded and refused at once, as CurlLoader refuses them. A request that
// its own kept reply answers (Request::keptReply) is answered with it at once and
// not recorded: it is never sent. Used on the main thread only.
class FakeLoader final : public UrlLoader {
public:
    using Responder = std::function<std::optional<Response>(const Request&)>;

    void dataTask(Request request, base::Queue& completionQueue, std::function<void(Response)> completion) override;
    // The responder's answer; without one, or when it declines,
    // UrlError::kCannotConnectToHost.
    Response fetchSync(Request request) override;

    // Every request in the order it was made (fetchSync's too), answered or not.
    const std::vector<Request>& requests() const { return requests_; }
    // The newest request; an empty Request when there is none.
    const Request& lastRequest() const;
    // Requests of dataTask still waiting for an answer.
    size_t pendingCount() const { return pending_.size(); }

    // Answers the oldest pending request; false when none is pending.
    bool respond(Response response);
    // Answers requests()[index]; false when that request is not pending.
    bool respond(size_t index, Response response);
    // Answers the oldest pending request with json (compact) as an
    // "application/json" body.
    bool respondJson(const base::Value& json, int status = 200);
    // Fails the oldest pending request with errorCode (a UrlError code).
    bool fail(int errorCode);
    bool timeOut() { return fail(UrlError::kTimedOut); }

    // From now on, each new request is offered to responder first: when it gives a
    // Response, that is the answer at once (still posted to the request's queue);
    // otherwise the request waits as usual. An empty function removes it.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    // The fields of an x-www-form-urlencoded body in order, exactly as on the wire
    // (not percent-decoded). A part without "=" is a key with an empty value.
    static std::vector<std::pair<std::string, std::string>> formFields(const Request& request);

private:
    // The reply a sendable request keeps itself, when it has one.
    static std::optional<Response> keptReplyOf(const Request& request);

    struct Pending {
        size_t index;  // into requests_
        base::Queue* queue;
        std::function<void(Response)> completion;
    };

    std::vector<Request> requests_;
    std::vector<Pending> pending_;  // oldest first
    Responder responder_;
};

}  // namespace net
