#pragma once

namespace App {

// SIGINT and SIGTERM end the run through the quit path, so the game saves; a
// second signal exits at once.
class SignalWatch {
public:
    static void Install();
    static bool QuitRequested();
    static int signalNumber();
};

}  // namespace App
