#pragma once

#include <memory>

#include "core/CoreState.h"

// The core's three store openers: the gift-pack screen, the mall and the discount
// screen of the props SDK, each guarded for 2 s.
//
// FIXME: built with the store openers' own issue; until then an opening is dropped
// with a console line.
class CoreStoreOpeners {
public:
    explicit CoreStoreOpeners(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_openGmShop();
    void vzjh_openResourceStore();
    void vzjh_openSuperDiscount();

private:
    std::shared_ptr<CoreState> state_;
};
