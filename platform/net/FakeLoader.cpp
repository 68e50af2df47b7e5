/*
 * Plays the network for tests: a request is either answered on the spot or parked until the test
 * answers it. In dataTask a kept reply comes first and leaves no record; otherwise the request is
 * recorded, refused if it may not be sent, offered to the responder, and parked only when neither
 * gave an answer. Replies given later through respond take the same way out as immediate ones,
 * through received with their own request and then deliver.
 */
#include "platform/net/FakeLoader.h"

#include <algorithm>

#include "platform/base/Json.h"
#include "platform/base/Text.h"

namespace net {

void FakeLoader::dataTask(Request request, base::Queue& completionQueue, std::function<void(Response)> completion) {
    if (std::optional<Response> kept = keptReplyOf(request)) {
        deliver(completionQueue, std::move(completion), received(request, std::move(*kept)));
        return;
    }
    requests_.push_back(std::move(request));
    const Request& recorded = requests_.back();
    std::optional<Response> answer = refusalFor(recorded);
    if (!answer && responder_) answer = responder_(recorded);
    if (answer) {
        deliver(completionQueue, std::move(completion), received(recorded, std::move(*answer)));
        return;
    }
    // The request is held by its index because requests_ may move its elements as it grows; the
    // third recorded request gets 2. The queue is held by address, so it must outlive the answer.
    pending_.push_back({requests_.size() - 1, &completionQueue, std::move(completion)});
}

Response FakeLoader::fetchSync(Request request) {
    if (std::optional<Response> kept = keptReplyOf(request)) return received(request, std::move(*kept));
    requests_.push_back(std::move(request));
    const Request& recorded = requests_.back();
    if (auto refusal = refusalFor(recorded)) return std::move(*refusal);
    if (responder_) {
        if (auto answer = responder_(recorded)) return received(recorded, std::move(*answer));
    }
    return Response::failure(UrlError::kCannotConnectToHost, "no answer for this request");
}

std::optional<Response> FakeLoader::keptReplyOf(const Request& request) {
    // A request that may not be sent gets no kept reply, so it goes on to be recorded and refused.
    if (!request.keptReply || refusalFor(request)) return std::nullopt;
    return request.keptReply();
}

const Request& FakeLoader::lastRequest() const {
    static const Request none;
    return requests_.empty() ? none : requests_.back();
}

bool FakeLoader::respond(Response response) {
    if (pending_.empty()) return false;
    return respond(pending_.front().index, std::move(response));
}

bool FakeLoader::respond(size_t index, Response response) {
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.index == index; });
    if (found == pending_.end()) return false;
    // The entry leaves pending_ before its answer is delivered, so answering the same index again
    // gives false.
    Pending answered = std::move(*found);
    pending_.erase(found);
    deliver(*answered.queue, std::move(answered.completion), received(requests_[index], std::move(response)));
    return true;
}

bool FakeLoader::respondJson(const base::Value& json, int status) {
    Response response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = base::Json::writeCompact(json);
    return respond(std::move(response));
}

bool FakeLoader::fail(int errorCode) { return respond(Response::failure(errorCode)); }

std::vector<std::pair<std::string, std::string>> FakeLoader::formFields(const Request& request) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (request.body.empty()) return fields;
    for (const std::string& part : base::split(request.body, "&")) {
        if (part.empty()) continue;
        // Only the first "=" divides a part: "a=b=c" is the key "a" with the value "b=c".
        const size_t equals = part.find('=');
        if (equals == std::string::npos) {
            fields.emplace_back(part, "");
        } else {
            fields.emplace_back(part.substr(0, equals), part.substr(equals + 1));
        }
    }
    return fields;
}

}  // namespace net
