#include "core/CoreStoreOpeners.h"

#include "platform/base/Log.h"

void CoreStoreOpeners::vzjh_openGmShop() { base::log("ZOVCoreEntity: the gift-pack opener is not built yet"); }

void CoreStoreOpeners::vzjh_openResourceStore() { base::log("ZOVCoreEntity: the mall opener is not built yet"); }

void CoreStoreOpeners::vzjh_openSuperDiscount() { base::log("ZOVCoreEntity: the discount opener is not built yet"); }
