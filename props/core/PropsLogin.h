#pragma once

// The login under which a player's request was sent, told by the props entry's count
// of logouts (PropsEntry::logouts). A reply that finds a logout has come since
// belongs to a role that has gone: it shows the player nothing and asks the server
// for nothing more. Copied into the request's blocks; asked on any queue.
class PropsLogin {
public:
    // The login now.
    PropsLogin();

    // Whether a logout has come since the mark was made.
    bool ended() const;

private:
    unsigned logouts_;
};
