// The RTF reader of the word-processor stand-ins under the fuzzer: any input reads or fails with
// EOfficeFileError, never crashes, hangs or allocates beyond what its size allows (run with
// -malloc_limit_mb); what reads writes out as a document that reads back to the same text.
#include "office/RtfFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TWordDocument Read;
    try {
        Read = ReadRtfDocument(String(reinterpret_cast<const char*>(Data), Size));
    } catch (const EOfficeFileError&) {
        return 0;
    }
    const String Written = WriteRtfDocument(Read);
    if (WriteRtfDocument(ReadRtfDocument(Written)) != Written)
        std::abort();
    return 0;
}
