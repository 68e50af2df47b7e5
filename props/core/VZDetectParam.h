#pragma once

#include "sdkkit/DetectParamRules.h"

// The props SDK's role and order checks; messages go to the props SDK's overlay.
// VZPropsSDK keeps one, made on first use, and checks the role before it opens a
// screen.
class VZDetectParam : public DetectParamRules {
public:
    VZDetectParam();
};
