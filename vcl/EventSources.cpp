#include "vcl/Backend.h"

#include <map>

namespace {
std::map<Integer, std::function<bool()>>& Sources()
{
    static std::map<Integer, std::function<bool()>> Map;
    return Map;
}
Integer NextSourceId = 1;
} // namespace

Integer AddEventSource(std::function<bool()> Pump)
{
    Integer Id = NextSourceId++;
    Sources()[Id] = std::move(Pump);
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
    for (const auto& [Id, Pump] : Sources())
        Ids.push_back(Id);
    for (Integer Id : Ids) {
        auto It = Sources().find(Id);
        if (It != Sources().end() && It->second())
            Handled = true;
    }
    return Handled;
}

bool HasEventSources()
{
    return !Sources().empty();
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
