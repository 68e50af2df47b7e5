#pragma once

#include <memory>

#include "devserver/ApiServer.h"

// The local stand-in of the aggregation server (start-up, login, role, order), on
// the port of the aggregationBaseURL setting. Endpoints answer the default reply
// until they are given their own.
class AggregationServer : public ApiServer {
public:
    using ApiServer::ApiServer;
    // A server listening on the setting's port, its address printed; nullptr
    // (after printing why) when it cannot start.
    static std::unique_ptr<AggregationServer> startFromSettings();
};
