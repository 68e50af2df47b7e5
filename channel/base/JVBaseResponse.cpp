/*
 * Returns an empty model; being static, it is hidden by subclass versions, not overridden.
 */
#include "channel/base/JVBaseResponse.h"

JVBaseResponse JVBaseResponse::responseWithDic(const base::Value&) { return {}; }
