// The import's comma-text reader and merge under the fuzzer: any lines merge into a dictionary
// grid without a crash or a hang, the grid stays rectangular and grows by no more than the input
// names, and every row of the result is written as a comma-separated line that reads back as
// that row. Seeded with tests/data/exchange and the export's own files.
#include "dictcsv.h"

#include "vcl/Forms.h"
#include "vcl/StringList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static const bool Initialized = (InitApplication(), true);
    (void)Initialized;
    TStringList Lines;
    Lines.SetText(String(reinterpret_cast<const char*>(Data), Size));
    const std::vector<String> Input = Lines.ToVector();

    std::unique_ptr<TStringGrid, TFreeDeleter> Grid(new TStringGrid(nullptr));
    Grid->SetColCount(2);
    Grid->SetRowCount(3);
    const char* const Start[3][2] = {{"EN", "DE"}, {"Yes", "Ja"}, {"No", ""}};
    for (Integer R = 0; R < 3; ++R)
        for (Integer C = 0; C < 2; ++C)
            Grid->SetCells(C, R, Start[R][C]);
    try {
        MergeCsvLines(*Grid, Input, TMergeTarget::Dictionary);
    } catch (const Exception&) {
        return 0;
    }
    const std::size_t Names = Input.empty() ? 0 : CsvFields(Input[0]).size();
    if (static_cast<std::size_t>(Grid->ColCount()) > 2 + Names ||
        static_cast<std::size_t>(Grid->RowCount()) > 3 + Input.size())
        std::abort();
    for (Integer R = 0; R < Grid->RowCount(); ++R) {
        std::vector<String> Read = CsvFields(CsvLine(*Grid, R));
        if (Read.size() > static_cast<std::size_t>(Grid->ColCount()))
            std::abort();
        Read.resize(static_cast<std::size_t>(Grid->ColCount()));
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            if (Read[C] != Grid->Cells(C, R))
                std::abort();
    }
    return 0;
}
