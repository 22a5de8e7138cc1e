/*
 * Counts references per interface object, and counts the interface objects alive in one
 * process-wide atomic counter.
 */
#include "ide/VirtIntf.h"

#include <atomic>

namespace {

// A function-local static is initialized on first use.
std::atomic<Integer>& Live()
{
    static std::atomic<Integer> Count{0};
    return Count;
}

} // namespace

TInterface::TInterface()
{
    ++Live();
}

TInterface::~TInterface()
{
    --Live();
}

Integer TInterface::AddRef()
{
    return ++FRefCount;
}

Integer TInterface::Release()
{
    const Integer Count = --FRefCount;
    if (Count == 0)
        delete this;
    return Count;
}

Integer TInterface::LiveCount()
{
    return Live();
}
