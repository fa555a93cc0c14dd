// virtualscreen.h -- a virtual X screen of its own for a test that runs the
// real game in a real window: the stress tables' games played with real
// keys (tests/stress/processes.h), and the desktop's scale against a
// screen of a given shape (test_desktop.cpp).
#pragma once

#include <sys/types.h>

#include <string>

// Xvfb, `size` ("WIDTHxHEIGHT") and 16 bits deep as the game's screen, on
// a display number the server picks; gone with the object. Throws when
// none starts within hangLimitSeconds().
class VirtualScreen {
public:
    explicit VirtualScreen(const std::string& size = "640x480");
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    const std::string& display() const { return name; }

private:
    void stop();
    pid_t pid = -1;
    std::string name;
};
