// The heap's preparation for large data: see Heap.h.
//
// glibc's allocator grows its main heap with brk by what a request lacks and its "top pad", and
// the kernel backs the heap with huge pages only in ranges marked MADV_HUGEPAGE (the "madvise"
// setting of transparent huge pages) or, under "always", only where a whole aligned 2 MB range
// lies in the heap at the first touch. A heap grown in small steps and touched as it grows thus
// takes every 4 kB page in a fault of its own. Here the heap grows by the whole amount in one
// step (one allocation that forces the growth and is freed at once), the new range is marked,
// and the trim threshold keeps it when the data goes, so that the next load finds it.
#include "vcl/Heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VCL_HEAP_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VCL_HEAP_SANITIZED 1
#endif

#if defined(__GLIBC__) && !defined(VCL_HEAP_SANITIZED)
#if __GLIBC_PREREQ(2, 33)
#define VCL_HEAP_RESERVES 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#endif

#ifdef VCL_HEAP_RESERVES
namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
// glibc's starting values, in force again once the reserve is made (fixed from then on: any of
// these settings ends glibc's own adjustment of the mmap threshold).
constexpr int DefaultTopPad = 128 * 1024;
constexpr int DefaultMmapThreshold = 128 * 1024;
// The largest value glibc takes for the mmap threshold (64-bit): the one allocation that grows
// the heap must stay below it.
constexpr std::size_t LargestHeapBlock = std::size_t(32) << 20;
// Beyond this a reserve is not made: a request that large is no file loaded by a user.
constexpr std::uint64_t LargestReserve = std::uint64_t(1) << 30;

// Whether the kernel gives huge pages to a range marked for them: "[always]" or "[madvise]".
bool HugePagesOnRequest()
{
    static const bool Given = [] {
        std::FILE* File = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "re");
        if (!File)
            return false;
        char Line[128] = {};
        const bool Read = std::fgets(Line, sizeof Line, File) != nullptr;
        std::fclose(File);
        return Read && (std::strstr(Line, "[always]") || std::strstr(Line, "[madvise]"));
    }();
    return Given;
}

} // namespace
#endif

void ReserveHeapFor(std::uint64_t Bytes)
{
#ifdef VCL_HEAP_RESERVES
    if (Bytes < ReserveHeapMinimum || !HugePagesOnRequest())
        return;
    Bytes = std::min(Bytes, LargestReserve);
    const struct mallinfo2 Info = mallinfo2();
    if (Info.fordblks >= Bytes)
        return;
    const auto Reserve = static_cast<std::size_t>((Bytes + HugePage - 1) / HugePage * HugePage);
    // The heap keeps up to the reserve and the data's memory when they are freed.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::uint64_t>(2 * std::uint64_t(Reserve), 0x7FFFFFFF)));
    mallopt(M_TOP_PAD, static_cast<int>(Reserve));
    // A block larger than the free memory at the heap's top makes the allocator grow the heap, by
    // the block's lack and the top pad; it is taken from the heap, not mapped on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestHeapBlock));
    auto* const Before = static_cast<char*>(sbrk(0));
    const std::size_t Block = std::min(Info.keepcost + 4096, LargestHeapBlock - 4096);
    // Held through a volatile pointer: an allocation freed unused may be left out by the compiler.
    static void* volatile Grown = nullptr;
    Grown = std::malloc(Block);
    void* const Grow = Grown;
    auto* const After = static_cast<char*>(sbrk(0));
    if (Grow && After > Before) {
        // The block and the top's header touched the first pages; the rest is untouched yet.
        const auto Start = (reinterpret_cast<std::uintptr_t>(Before) + HugePage - 1) & ~(HugePage - 1);
        const auto End = reinterpret_cast<std::uintptr_t>(After) & ~(HugePage - 1);
        if (End > Start)
            madvise(reinterpret_cast<void*>(Start), End - Start, MADV_HUGEPAGE);
    }
    std::free(Grow);
    Grown = nullptr;
    mallopt(M_TOP_PAD, DefaultTopPad);
    mallopt(M_MMAP_THRESHOLD, DefaultMmapThreshold);
#else
    (void)Bytes;
#endif
}
