#pragma once

namespace App {

// SIGINT and SIGTERM end the run through the quit path, so the game saves; a
// second signal exits at once.
class SignalWatch {
public:
    static void Install();
    static bool QuitRequested();
    static int signalNumber();
    // As if `number` had come: a replay ends where its recorded run was stopped.
    static void Request(int number);
};

}  // namespace App
