#pragma once

// What the age-rating badge tells its owner: the player tapped it. Optional.
class SuspendBallAgeDelegte {
public:
    virtual ~SuspendBallAgeDelegte() = default;
    virtual void suspendBallAgeDidSelect() {}
};
