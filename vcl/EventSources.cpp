/*
 * Keeps a registry of event sources, each a pump function plus a waiter, under ids that only grow,
 * and a count of live TInputBlocker objects. PumpEventSources polls every source once and reports
 * whether any handled something; InputBlocked holds while any blocker exists.
 */
#include "vcl/Backend.h"

#include <map>

namespace {
struct TEventSource {
    std::function<bool()> Pump;
    TEventWaiter Waiter;
};

std::map<Integer, TEventSource>& Sources()
{
    static std::map<Integer, TEventSource> Map;
    return Map;
}
Integer NextSourceId = 1;
} // namespace

Integer AddEventSource(std::function<bool()> Pump, TEventWaiter Waiter)
{
    Integer Id = NextSourceId++;
    Sources()[Id] = {std::move(Pump), std::move(Waiter)};
    return Id;
}

void RemoveEventSource(Integer Id)
{
    Sources().erase(Id);
}

bool PumpEventSources()
{
    bool Handled = false;
    // A pump may add or remove sources; walk a copy of the identifiers.
    std::vector<Integer> Ids;
    for (const auto& [Id, Source] : Sources())
        Ids.push_back(Id);
    for (Integer Id : Ids) {
        auto It = Sources().find(Id);
        if (It != Sources().end() && It->second.Pump())
            Handled = true;
    }
    return Handled;
}

bool HasEventSources()
{
    return !Sources().empty();
}

// The map is ordered, so this is the waiter with the lowest id among those with a Wait.
const TEventWaiter* EventSourceWaiter()
{
    for (const auto& [Id, Source] : Sources())
        if (Source.Waiter.Wait)
            return &Source.Waiter;
    return nullptr;
}

namespace {
Integer InputBlockers = 0;
} // namespace

bool InputBlocked()
{
    return InputBlockers > 0;
}

TInputBlocker::TInputBlocker()
{
    ++InputBlockers;
}

TInputBlocker::~TInputBlocker()
{
    --InputBlockers;
}
