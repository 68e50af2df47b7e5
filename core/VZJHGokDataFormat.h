#pragma once

#include "sdkkit/DataFormatRules.h"

// The aggregation core's own name for the shared text and device helpers; the core
// calls only this one.
class VZJHGokDataFormat : public DataFormatRules {};
