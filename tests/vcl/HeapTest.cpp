#include "vcl/Heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string TextOf(std::size_t I)
{
    return "text number " + std::to_string(I) + " of the data read after the heap was readied";
}

// A reserve changes where data goes, never what it holds: data made before stays, data made
// after in the reserved range reads back, a second reserve and freeing it all are harmless.
TEST(Heap, ReserveKeepsDataBeforeAndAfter)
{
    std::vector<std::string> Before;
    for (std::size_t I = 0; I < 10000; ++I)
        Before.push_back(TextOf(I));
    ReserveHeapFor(64u << 20);
    std::vector<std::string> After;
    After.reserve(400000);
    for (std::size_t I = 0; I < 400000; ++I)
        After.push_back(TextOf(I));
    ReserveHeapFor(64u << 20);
    ReserveHeapFor(ReserveHeapMinimum - 1);
    for (std::size_t I = 0; I < Before.size(); ++I)
        ASSERT_EQ(Before[I], TextOf(I));
    for (std::size_t I = 0; I < After.size(); ++I)
        ASSERT_EQ(After[I], TextOf(I));
    After.clear();
    After.shrink_to_fit();
    std::vector<std::string> Again(1000, TextOf(7));
    EXPECT_EQ(Again.back(), TextOf(7));
}

} // namespace
