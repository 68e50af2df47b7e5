#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/FaultSwitch.h"
#include "devserver/host/HttpServerHost.h"
#include "devserver/RequestLog.h"
#include "platform/base/Value.h"

// The common part of the local aggregation and game-service servers on 127.0.0.1:
// every GET and POST reaches one handler that reads the request's fields (the query,
// a form body, or an encrypted JSON body: Base64 of 3DES-CBC with the cipherKey and
// cipherIV settings, as the app's clients send it), records the request, and
// answers with the endpoint's reply for the path, or else with the default reply
// {"code":200,"msg":"ok","data":{}}. An encrypted body that does not decrypt is
// answered with HTTP 400. Any path can be told to fail (setFault); its requests are
// still recorded.
//
// Handlers run on the server's own threads; every member is safe to call from any
// thread.
class ApiServer {
public:
    struct Recorded {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;        // as it came
        bool encrypted = false;  // the body was read as an encrypted JSON object
        base::Value params;      // the fields; null when the body could not be read
    };
    // The reply (a JSON value) to one request of a path.
    using Endpoint = std::function<base::Value(const Recorded& request)>;
    // A reply that is no JSON envelope: a web page the app loads in a web view.
    struct Page {
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        std::string body;
    };
    using PageEndpoint = std::function<Page(const Recorded& request)>;
    using Fault = FaultSwitch::Fault;

    // cipherKey: at least 24 characters (the first 24 are the key); cipherIV: 8.
    ApiServer(std::string cipherKey, std::string cipherIV);
    // With the cipherKey and cipherIV settings of Settings.plist.
    ApiServer();
    virtual ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Listens on 127.0.0.1:port (0: an ephemeral port) and serves from threads of
    // its own; false when the port cannot be bound or the server already runs.
    bool start(int port = 0);
    // Stops serving, cutting short any delay; also done by the destructor.
    void stop();
    int port() const { return host_.port(); }
    // "http://127.0.0.1:<port>", the servers' base address (paths follow it).
    std::string baseUrl() const { return host_.baseUrl(); }

    void setDefaultReply(base::Value reply);
    // Answers path with endpoint from now on; an empty endpoint removes it. A path
    // ending in "/" also answers the paths below it that have no endpoint of their
    // own (the longest such path wins).
    void setEndpoint(const std::string& path, Endpoint endpoint);
    // Answers path with the page endpoint's page from now on (before any JSON
    // endpoint of that path); an empty endpoint removes it. A path ending in "/"
    // also answers the paths below it, as for setEndpoint.
    void setPageEndpoint(const std::string& path, PageEndpoint endpoint);
    // Makes every later request of path fail this way; Fault::None removes it.
    // delaySeconds is used by Fault::Delay.
    void setFault(const std::string& path, Fault fault, double delaySeconds = 0);
    std::vector<Recorded> requests() const { return requests_.all(); }
    // The requests received whose answer has not ended yet: waiting out a delay or a
    // hold, or being answered.
    size_t answering() const { return requests_.answering(); }
    void clearRequests() { requests_.clear(); }

    // The port of the address in the setting key (its scheme's default when it
    // names none); no value when the setting is missing or not an address.
    static std::optional<int> portOfSetting(std::string_view key);

protected:
    // The JSON reply as it is sent: a server that names its own files by path in
    // its replies gives their full addresses here. Runs on the server's threads.
    virtual base::Value outgoing(base::Value reply) const { return reply; }

    // Starts server on the port of the setting key and prints its address under
    // name; nullptr (after printing why) when it cannot.
    template <typename Server>
    static std::unique_ptr<Server> startFromSettings(std::unique_ptr<Server> server, std::string_view key,
                                                     std::string_view name) {
        return startOnSetting(*server, key, name) ? std::move(server) : nullptr;
    }

private:
    static bool startOnSetting(ApiServer& server, std::string_view key, std::string_view name);
    void handle(const httplib::Request& request, httplib::Response& response);
    // The endpoint's answer to a recorded request.
    void answer(const Recorded& recorded, httplib::Response& response);
    // The JSON object of an encrypted body; no value when it does not decrypt.
    std::optional<base::Value> decrypt(const std::string& body) const;

    const std::string cipherKey_;
    const std::string cipherIV_;
    FaultSwitch faults_;
    RequestLog<Recorded> requests_;
    std::mutex mutex_;
    base::Value defaultReply_;
    std::map<std::string, Endpoint> endpoints_;
    std::map<std::string, PageEndpoint> pageEndpoints_;
    HttpServerHost host_;  // last: destroyed first, so no handler outlives the state it uses
};
