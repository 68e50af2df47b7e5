#include "devserver/AggregationServer.h"

std::unique_ptr<AggregationServer> AggregationServer::startFromSettings() {
    return ApiServer::startFromSettings(std::make_unique<AggregationServer>(), "aggregationBaseURL",
                                        "aggregation server");
}
