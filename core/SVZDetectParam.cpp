/*
 * Hands the core's shared message overlay to the inherited rules.
 */
#include "core/SVZDetectParam.h"

#include "core/CoreOverlay.h"

SVZDetectParam::SVZDetectParam() : DetectParamRules(coreMessageOverlay()) {}
