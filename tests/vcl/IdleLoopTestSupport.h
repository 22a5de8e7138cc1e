// Test support: how often an idle event loop looks at an event source while it waits.
#pragma once

#include "vcl/Backend.h"
#include "vcl/Forms.h"

#include <chrono>
#include <thread>

// Registers a source that counts its pumps, runs the backend's loop until a call posted from
// another thread after a pause has run, and returns the count: a loop that sleeps until the call
// comes pumps a few times, one that polls many times.
inline Integer PumpsWhileWaitingForAPostedCall()
{
    Integer Pumps = 0;
    const Integer Source = AddEventSource([&] {
        ++Pumps;
        return false;
    });
    bool Ran = false;
    std::thread Poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Application->Post([&] { Ran = true; });
    });
    while (!Ran)
        Application->HandleMessage();
    Poster.join();
    RemoveEventSource(Source);
    return Pumps;
}
