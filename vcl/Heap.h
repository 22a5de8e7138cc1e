// The heap's preparation for a large amount of data about to be made (a big file read into
// memory), so that the program takes that memory in few page faults.
//
// ReserveHeapFor(Bytes) grows the heap by about Bytes at once, before the data is made, and asks
// the system for huge pages in that range, where the system gives them on request; the heap keeps
// that memory when the data is freed, so that a later load of the same size takes it again. It
// does nothing for less than ReserveHeapMinimum bytes, when the heap holds that much free memory
// already, under the sanitizers' allocators, and where the system gives no huge pages.
// It only prepares: what is allocated and how it behaves stay the same.
#pragma once

#include <cstdint>

constexpr std::uint64_t ReserveHeapMinimum = std::uint64_t(16) << 20;

void ReserveHeapFor(std::uint64_t Bytes);
