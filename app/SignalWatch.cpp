#include "app/SignalWatch.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace App {
namespace {

std::atomic<int> received{0};
std::atomic<int> lastSignal{0};

extern "C" void OnSignal(int number) {
    lastSignal.store(number);
    if (received.fetch_add(1) >= 1) _exit(128 + number);
}

}  // namespace

void SignalWatch::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read of the next command returns, so the
    // quit path runs at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool SignalWatch::QuitRequested() { return received.load() > 0; }

int SignalWatch::signalNumber() { return lastSignal.load(); }

void SignalWatch::Request(int number) {
    lastSignal.store(number);
    if (received.load() == 0) received.store(1);
}

}  // namespace App
