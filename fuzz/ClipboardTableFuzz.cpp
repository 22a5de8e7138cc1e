// The dictionary manager's import of a table from the clipboard under the fuzzer: any text turns
// into comma-separated lines, never more than the text's rows, that merge into a dictionary grid
// without a crash and keep it rectangular; a table whose rows have the same number of cells (and
// no other control characters than TAB and line ends) gives one line per row whose fields are
// that row's cells.
#include "fuzz/FuzzSupport.h"

#include "dictcsv.h"
#include "dictimport.h"

#include "vcl/Forms.h"
#include "vcl/StringList.h"

#include <algorithm>
#include <cstdint>

using fuzz::Require;

namespace {

std::vector<String> Cells(const String& Row)
{
    std::vector<String> Cells{String()};
    for (char Ch : Row) {
        if (Ch == '\t')
            Cells.emplace_back();
        else
            Cells.back() += Ch;
    }
    return Cells;
}

bool PlainTable(const String& Text, const std::vector<String>& Rows)
{
    if (std::any_of(Text.begin(), Text.end(),
                    [](char Ch) { return static_cast<unsigned char>(Ch) < ' ' && Ch != '\t' && Ch != '\r' && Ch != '\n'; }))
        return false;
    return std::all_of(Rows.begin(), Rows.end(),
                       [&](const String& Row) { return Cells(Row).size() == Cells(Rows.front()).size(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static const bool Initialized = (InitApplication(), true);
    (void)Initialized;
    const String Text(reinterpret_cast<const char*>(Data), Size);
    TStringList Split;
    Split.SetText(Text);
    const std::vector<String> Rows = Split.ToVector();
    const std::vector<String> Lines = ClipboardTableLines(Text);
    Require(Lines.size() <= Rows.size(), "the import joins rows, never splits them");
    if (!Rows.empty() && PlainTable(Text, Rows)) {
        Require(Lines.size() == Rows.size(), "a plain table gives one line per row");
        for (std::size_t I = 0; I < Rows.size(); ++I)
            Require(CsvFields(Lines[I]) == Cells(Rows[I]), "a plain row's fields are its cells");
    }

    std::unique_ptr<TStringGrid, TFreeDeleter> Grid(new TStringGrid(nullptr));
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetCells(0, 0, "EN");
    Grid->SetCells(1, 0, "DE");
    Grid->SetCells(0, 1, "Yes");
    Grid->SetCells(1, 1, "Ja");
    try {
        MergeCsvLines(*Grid, Lines, TMergeTarget::Dictionary);
    } catch (const Exception&) {
        return 0;
    }
    for (Integer R = 0; R < Grid->RowCount(); ++R)
        Require(CsvFields(CsvLine(*Grid, R)).size() <= static_cast<std::size_t>(Grid->ColCount()),
                "every row of the grid fits its columns");
    return 0;
}
