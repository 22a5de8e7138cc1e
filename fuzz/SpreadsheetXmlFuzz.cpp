// The spreadsheet XML reader of the spreadsheet stand-in under the fuzzer: any input reads or
// fails with EOfficeFileError, never crashes, hangs or allocates beyond what its size allows
// (run with -malloc_limit_mb); what reads writes out as a workbook that reads back the same.
#include "office/SpreadsheetXml.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TWorkbook Read;
    try {
        Read = ReadSpreadsheetXml(String(reinterpret_cast<const char*>(Data), Size));
    } catch (const EOfficeFileError&) {
        return 0;
    }
    const String Written = WriteSpreadsheetXml(Read);
    if (WriteSpreadsheetXml(ReadSpreadsheetXml(Written)) != Written)
        std::abort();
    return 0;
}
