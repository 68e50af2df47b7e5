/*
 * Hands the props message overlay to the inherited role and order checks.
 */
#include "props/core/VZDetectParam.h"

#include "props/core/PropsOverlay.h"

VZDetectParam::VZDetectParam() : DetectParamRules(propsMessageOverlay()) {}
