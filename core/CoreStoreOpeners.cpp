/*
 * Sends the three openers down one shared path, told apart by a pointer to the guard flag and a
 * pointer to the props SDK method.
 */
#include "core/CoreStoreOpeners.h"

#include "platform/base/Dispatch.h"

void CoreStoreOpeners::vzjh_openGmShop() { open(&CoreState::Guards::isOpenGiftProps, &PropsSDK::props_openPropsShop); }

void CoreStoreOpeners::vzjh_openResourceStore() {
    open(&CoreState::Guards::isOpenHallProps, &PropsSDK::props_openResourceStore);
}

void CoreStoreOpeners::vzjh_openSuperDiscount() {
    open(&CoreState::Guards::isOpenDiscountProps, &PropsSDK::props_openSuperDiscount);
}

void CoreStoreOpeners::open(bool CoreState::Guards::*guard, void (PropsSDK::*screen)()) {
    if (state_->guards.*guard) return;
    // Set before the SDK call, so a second request arriving during that call is already refused.
    state_->guards.*guard = true;
    if (state_->props) ((*state_->props).*screen)();
    // Weak, so a pending timer does not keep the state alive.
    std::weak_ptr<CoreState> weakState = state_;
    base::Dispatch::main().after(kStoreGuardSeconds, [weakState, guard] {
        if (auto state = weakState.lock()) state->guards.*guard = false;
    });
}
