#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace testsupport {

// The keyring of the secure store's keyring tests, which tests/platform/keyring-session
// runs in a session of their own: with a keyring daemon of that session's own,
// unlocked for the run, with a Secret Service that never answers, or with no session
// bus at all. What a test does to the
// keyring from outside the store goes through libsecret here.
class TestKeyring {
public:
    enum class Session {
        Daemon,  // a private bus with a keyring daemon: GAMEHOST_TEST_KEYRING=daemon
        Silent,  // a private bus where the Secret Service's name is owned by a program
                 // that never answers: GAMEHOST_TEST_KEYRING=silent
        None,    // no session bus: GAMEHOST_TEST_KEYRING=none
        Unset,   // not run by keyring-session: the keyring tests skip
    };
    static Session session();

    // The secure store's items of the data folder in the keyring, read apart from the
    // store: (service, account) to bytes.
    static std::map<std::pair<std::string, std::string>, std::string> items(const std::filesystem::path& folder);
    // Locks the default collection; true when it is locked.
    static bool lockDefaultCollection();
    // Ends the daemon that serves the Secret Service; true once its name is gone.
    static bool stopDaemon();
    // True while the Secret Service answers with its default collection unlocked;
    // else starts the daemon again, unlocked (GAMEHOST_TEST_KEYRING_RESTART), and
    // says whether it then does.
    static bool ensureServing();
};

}  // namespace testsupport
