#pragma once

#include "sdkkit/DetectParamRules.h"

// The aggregation core's role and order checks; messages go to the core's overlay.
// The core keeps one, made on first use, and runs it before a role report and an
// order.
class SVZDetectParam : public DetectParamRules {
public:
    SVZDetectParam();
};
