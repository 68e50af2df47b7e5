// gamehost: the game host on the desktop. See host::HostOptions for the command line.
#include "app/AppDelegate.h"
#include "platform/host/HostApp.h"

int main(int argc, char** argv) {
    return host::HostApp::main(argc, argv, [] { return std::make_shared<AppDelegate>(); }, nullptr);
}
