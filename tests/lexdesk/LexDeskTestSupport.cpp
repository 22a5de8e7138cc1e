/*
 * Test helpers that write a dictionary from rows through TDictionary, start the window on it with
 * the grid focused, and read the grid's texts and widths back.
 */
#include "LexDeskTestSupport.h"

#include "mldict.h"

void TLexDeskTest::WriteDictionary(const String& Path, const std::vector<std::vector<String>>& Rows)
{
    // Deleted first because TDictionary loads an existing file at its path.
    DeleteFile(Path);
    std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Path));
    for (const String& Name : Rows.at(0))
        Dictionary->AddLang(Utf8ToUtf16(Name));
    for (std::size_t R = 1; R < Rows.size(); ++R)
        for (Integer C = 0; C < Dictionary->LangCount(); ++C)
            Dictionary->ItemList(C)->Add(Rows[R].at(C));
    Dictionary->SaveFile();
}

TfrmLexDesk* TLexDeskTest::StartOn(const std::vector<std::vector<String>>& Rows)
{
    WriteDictionary(File("d.dic"), Rows);
    TfrmLexDesk* W = Start({File("d.dic")});
    W->sgReposit->SetFocus();
    return W;
}

std::vector<Integer> ColumnWidths(const TfrmLexDesk& W)
{
    std::vector<Integer> Widths;
    for (Integer C = 0; C < W.sgReposit->ColCount(); ++C)
        Widths.push_back(W.sgReposit->ColWidths(C));
    return Widths;
}

std::vector<std::vector<String>> GridRows(const TStringGrid& Grid)
{
    std::vector<std::vector<String>> Rows;
    for (Integer R = 0; R < Grid.RowCount(); ++R) {
        Rows.emplace_back();
        for (Integer C = 0; C < Grid.ColCount(); ++C)
            Rows.back().push_back(Grid.Cells(C, R));
    }
    return Rows;
}
