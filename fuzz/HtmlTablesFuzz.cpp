// The HTML table reader of the word-processor stand-ins under the fuzzer: any input gives a
// document (browsers show every page), never crashes, hangs or allocates beyond what its size
// allows (run with -malloc_limit_mb); every table it gives writes out as RTF that reads back.
#include "office/HtmlTables.h"
#include "office/RtfFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TWordDocument Read = ReadHtmlTables(String(reinterpret_cast<const char*>(Data), Size));
    if (Read.Body.empty() || Read.Body.back().Table)
        std::abort();
    const String Written = WriteRtfDocument(Read);
    if (ReadRtfDocument(Written).TableCount() != Read.TableCount())
        std::abort();
    return 0;
}
