/*
 * Posts coded parameters through one replaceable shared instance and passes the decoded reply to
 * the blocks stored on it. POST stores the blocks first, then sends; the callback runs the
 * connection steps on the main queue if the instance still lives.
 */
#include "channel/base/HVJNetTool.h"

#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"
#include "platform/net/UrlLoader.h"

std::shared_ptr<HVJNetTool> HVJNetTool::sharedInstance() {
    return base::Registry::pointer<HVJNetTool>([] { return std::make_shared<HVJNetTool>(); });
}

void HVJNetTool::distroyInstance() { base::Registry::replace<HVJNetTool>(nullptr); }

void HVJNetTool::POST(const std::string& url, const base::Value& parameters, Success success, Failure failure) {
    successBlock = std::move(success);
    failureBlock = std::move(failure);
    net::Request request;
    request.url = url;
    request.method = "POST";
    request.timeout = kTimeout;
    request.setHeader("Content-Type", "text/html");
    if (std::optional<std::string> body = DecodeGzipBase64::codingJSON(parameters)) request.body = std::move(*body);

    // The request holds the instance weakly, so distroyInstance can end it while a request is
    // running. The instance must be owned by a shared_ptr, or weak_from_this gives nothing and no
    // block runs.
    std::weak_ptr<HVJNetTool> weak = weak_from_this();
    net::UrlLoader::shared().dataTask(std::move(request), base::Dispatch::main(), [weak](net::Response response) {
        // The locked pointer keeps the instance alive through all the steps, even if a block calls
        // distroyInstance.
        auto self = weak.lock();
        if (!self) return;
        if (!response.ok()) {
            self->connection(ChannelError::fromResponse(response));
            return;
        }
        self->connection(response);
        self->connection(response.body);
    });
}

void HVJNetTool::connection(const net::Response&) { base::log("*********************请求开始*********************"); }

void HVJNetTool::connection(const std::string& data) {
    // Copied: the block may start another request, which replaces it.
    if (Success success = successBlock) success(DecodeGzipBase64::hvj_decodingJSON(data));
}

void HVJNetTool::connection(const ChannelError& error) {
    base::log("***********************请求失败**************");
    base::logf("失败信息: %@", error.description);
    // Copied for the same reason as the success block: a retry from inside it replaces
    // failureBlock.
    if (Failure failure = failureBlock) failure(error);
}
