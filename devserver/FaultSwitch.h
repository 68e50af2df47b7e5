#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/Value.h"

// The faults a local server can be told to answer with, per path, so that tests
// cover a server that fails. The server's handler asks apply() before it answers
// and cut() once it has (a cut answer is still the server's: what it did stands);
// stop() ends every delay and hold at once, so that stopping the server never waits
// for one.
// Safe to use from any thread.
class FaultSwitch {
public:
    enum class Fault {
        None,
        DropConnection,  // headers promising a body, then the connection closes
        Delay,           // the normal answer after a delay
        Hold,            // the normal answer once the path's fault is set to another
        ServerError,     // HTTP 500 with a plain-text body
        BadBody,         // HTTP 200 with a body that is no reply
        TruncatedBody,   // HTTP 200 with the first half of the normal answer's body
        CloseMidReply,   // the normal answer's headers and half its body, then the connection closes
        LongFields,      // the normal answer with each address in it lengthened by kLongFieldLength characters
        LongBody,        // the normal answer followed by kLongBodyBlanks blanks: the same JSON, in a
                         // body longer than a client reads as a reply
    };

    // What a LongFields fault adds to each address: longer than any address a
    // reader may hold on its stack.
    static constexpr size_t kLongFieldLength = 30000;
    // What a LongBody fault adds to a body: twice the most a client reads of a reply.
    static constexpr size_t kLongBodyBlanks = size_t(2) << 20;

    // Makes every later request of path fail this way; Fault::None removes it.
    // delaySeconds is used by Fault::Delay.
    void set(const std::string& path, Fault fault, double delaySeconds = 0);
    // The fault set for path: fills response and gives true when the fault replaces
    // the answer; waits out a delay (cut short by stop()) and gives false when the
    // normal answer follows.
    bool apply(const std::string& path, httplib::Response& response);
    // Cuts the normal answer in response as a TruncatedBody or CloseMidReply fault
    // set for path says, or lengthens it as a LongBody fault does; any other answer
    // stays as it is.
    void cut(const std::string& path, httplib::Response& response);
    // Lengthens, when a LongFields fault is set for path, every address of the
    // answer's value (at any depth: a text holding "://", or a path beginning with
    // "/") by a query field of kLongFieldLength characters; it stays an address.
    void lengthen(const std::string& path, base::Value& reply);
    // Ends any running delay or hold, and skips every later one.
    void stop();

private:
    struct Setting {
        Fault fault = Fault::None;
        double delaySeconds = 0;
    };

    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Setting> faults_;
};
