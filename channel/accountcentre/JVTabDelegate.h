#pragma once

class JVTab;

// What a tab strip tells its delegate: the player tapped the item of this index
// (also the item already selected).
class JVTabDelegate {
public:
    virtual ~JVTabDelegate() = default;
    virtual void tabDidSelectedItemNumber(JVTab& tab, long index) = 0;
};
