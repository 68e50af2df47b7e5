/*
 * Keeps one fault per path and applies it at three points of a request. apply() runs first and
 * either replaces the answer or waits; lengthen() alters the reply while it is still a value;
 * cut() alters the finished body. Each looks the fault up afresh under the mutex, so a change made
 * during a request affects its later steps. Waiting handlers sleep on one condition variable,
 * which set() and stop() wake.
 */
#include "devserver/FaultSwitch.h"

#include <chrono>

void FaultSwitch::set(const std::string& path, Fault fault, double delaySeconds) {
    {
        std::lock_guard lock(mutex_);
        if (fault == Fault::None) faults_.erase(path);
        else faults_[path] = {fault, delaySeconds};
    }
    // Held answers of the path go on when its fault changes.
    stopped_.notify_all();
}

bool FaultSwitch::apply(const std::string& path, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    auto found = faults_.find(path);
    // Copied, because a wait below releases the lock and set() may then change or erase the entry.
    const Setting setting = found == faults_.end() ? Setting() : found->second;
    switch (setting.fault) {
    case Fault::DropConnection:
        response.status = 200;
        // A provider that refuses to write makes the server close the connection
        // after the headers.
        response.set_content_provider(16, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    case Fault::ServerError:
        response.status = 500;
        response.set_content("Internal Server Error", "text/plain");
        return true;
    case Fault::BadBody:
        response.set_content("<html>not a reply</html>", "text/html");
        return true;
    case Fault::Delay:
        // Waiting releases the mutex, so other paths go on meanwhile. A changed fault wakes this
        // wait but does not end it: only the time or stop() does.
        stopped_.wait_for(lock, std::chrono::duration<double>(setting.delaySeconds), [this] { return stopping_; });
        return false;
    case Fault::Hold:
        stopped_.wait(lock, [this, &path] {
            // Looked up again at each wake-up, since set() may have erased the entry in between.
            auto now = faults_.find(path);
            return stopping_ || now == faults_.end() || now->second.fault != Fault::Hold;
        });
        return false;
    case Fault::TruncatedBody:
    case Fault::CloseMidReply:
    case Fault::LongFields:
    case Fault::LongBody:
    case Fault::None:
        return false;
    }
    return false;
}

void FaultSwitch::cut(const std::string& path, httplib::Response& response) {
    Fault fault = Fault::None;
    {
        std::lock_guard lock(mutex_);
        if (auto found = faults_.find(path); found != faults_.end()) fault = found->second.fault;
    }
    // Read before the body is replaced, so that the new body keeps the type of the normal answer.
    const std::string contentType = response.get_header_value("Content-Type");
    if (fault == Fault::LongBody) {
        response.set_content(response.body + std::string(kLongBodyBlanks, ' '), contentType);
        return;
    }
    if (fault != Fault::TruncatedBody && fault != Fault::CloseMidReply) return;
    std::string half = response.body.substr(0, response.body.size() / 2);
    if (fault == Fault::TruncatedBody) {
        response.set_content(half, contentType);
        return;
    }
    // The length promised is the whole body's; the provider writes half of it and
    // then refuses, which closes the connection.
    const size_t whole = response.body.size();
    // The size is taken before this line; afterwards it would be 0 and no missing half would be
    // promised.
    response.body.clear();
    response.set_content_provider(whole, contentType,
                                  [half = std::move(half)](size_t offset, size_t, httplib::DataSink& sink) {
                                      // For a body of 101 bytes the half is 50: the call at offset
                                      // 0 writes 50 bytes, and the call at offset 50 refuses.
                                      if (offset >= half.size()) return false;
                                      return sink.write(half.data() + offset, half.size() - offset);
                                  });
}

void FaultSwitch::lengthen(const std::string& path, base::Value& reply) {
    {
        std::lock_guard lock(mutex_);
        auto found = faults_.find(path);
        if (found == faults_.end() || found->second.fault != Fault::LongFields) return;
    }
    const std::string filler = "pad=" + std::string(kLongFieldLength, 'a');
    // A lambda cannot name itself, so it is passed to itself to recurse.
    auto walk = [&filler](auto& self, base::Value& value) -> void {
        if (value.is_structured()) {
            for (base::Value& member : value) self(self, member);
            return;
        }
        if (!value.is_string()) return;
        std::string& text = value.get_ref<std::string&>();
        if (text.find("://") == std::string::npos && !text.starts_with("/")) return;
        // "/a.png" gains "?pad=aaa…", and "/a?x=1" gains "&pad=aaa…", so an existing query stays
        // intact.
        text += (text.find('?') == std::string::npos ? "?" : "&") + filler;
    };
    walk(walk, reply);
}

void FaultSwitch::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that a handler about to wait cannot miss the wake-up. It is
        // never reset.
        stopping_ = true;
    }
    stopped_.notify_all();
}
