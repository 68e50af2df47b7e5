#pragma once

#include "sdkkit/DataFormatRules.h"

// The props SDK's own name for the shared text and device helpers; the props
// layers call only this one.
class VZJHDataFormat : public DataFormatRules {};
