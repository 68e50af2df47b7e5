#pragma once

#include <memory>

#include "core/CoreState.h"

// The core's three store openers: the gift-pack screen, the mall and the discount
// screen of the props SDK, each guarded for 2 s by its own flag. The props SDK
// applies its own checks (an accepted role) and its own guard. Main queue only.
class CoreStoreOpeners {
public:
    static constexpr double kStoreGuardSeconds = 2;

    explicit CoreStoreOpeners(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_openGmShop();
    void vzjh_openResourceStore();
    void vzjh_openSuperDiscount();

private:
    void open(bool CoreState::Guards::*guard, void (PropsSDK::*screen)());

    std::shared_ptr<CoreState> state_;
};
