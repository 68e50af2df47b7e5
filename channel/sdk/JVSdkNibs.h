#pragma once

#include <memory>

class JVUpdateView;

// The interface file of the SDK entry's update view, written as code; install()
// registers it with the scene factory. Main queue.
class JVSdkNibs {
public:
    static void install();
    static std::shared_ptr<::JVUpdateView> JVUpdateView();
};
