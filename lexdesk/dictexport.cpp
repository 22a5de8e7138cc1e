/*
 * Turns the grid into the HTML and XML texts and fills word-processor and spreadsheet tables cell
 * by cell. The HTML and XML texts are built as UTF-8 strings, and every piece of text goes through
 * Escaped. Escaped walks the text as UTF-16 through ForEachCharacter so that each character is
 * judged whole and rewritten where needed. The three fill functions send one automation call per
 * cell through Variant. Each reports progress through Report once a whole row is written.
 */
#include "dictexport.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <string_view>

namespace {

const char16_t ReplacementCharacter = 0xFFFD;
const char* const SheetName = "Exported strings";
// The word processor's colour index of the header row's shading, and its table format.
constexpr Integer HeaderShading = 16;
constexpr Integer BasicTableFormat = 16;
// A TAB of an HTML cell, which a browser would show as a blank in plain text.
const char16_t* const PreservedTab = u"<span style=\"white-space:pre\">\t</span>";

// A character XML 1.0 allows.
bool IsXmlChar(char32_t Code)
{
    // Surrogates (0xD800 to 0xDFFF) and 0xFFFE and 0xFFFF fall outside every range, so a lone
    // surrogate from ForEachCharacter is never an XML character.
    return Code == 0x9 || Code == 0xA || Code == 0xD || (Code >= 0x20 && Code <= 0xD7FF) ||
           (Code >= 0xE000 && Code <= 0xFFFD) || (Code >= 0x10000 && Code <= 0x10FFFF);
}

// Calls Visit with each character of a text and its UTF-16 code units; a byte that is not
// UTF-8 comes as a lone surrogate (the framework's lossless conversion), which no XML
// character is.
template <class F> void ForEachCharacter(const String& Text, F Visit)
{
    const WideString Units = Utf8ToUtf16(Text);
    for (std::size_t I = 0; I < Units.size(); ++I) {
        char32_t Code = Units[I];
        std::size_t Length = 1;
        // A high surrogate followed by a low one is one character: the units D83D DE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner passes alone
        // with Length 1.
        if (Code >= 0xD800 && Code <= 0xDBFF && I + 1 < Units.size() && Units[I + 1] >= 0xDC00 && Units[I + 1] <= 0xDFFF) {
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Units[I + 1] - 0xDC00);
            Length = 2;
        }
        Visit(Code, std::u16string_view(Units).substr(I, Length));
        // Together with the loop's ++I, this steps past both units of a pair.
        I += Length - 1;
    }
}

// Text for element content or a double-quoted attribute value; with LineBreak set, each line
// break (CR LF, CR or LF) is written as LineBreak, with Tab set each TAB as Tab.
String Escaped(const String& Text, bool Attribute, const char16_t* LineBreak = nullptr, const char16_t* Tab = nullptr)
{
    // Printable ASCII without the four special characters needs no change, so such text is
    // returned as it is, without any conversion. Any byte from 0x80 up, or any control character
    // including TAB, CR and LF, takes the slow path.
    auto Plain = [](unsigned char C) { return C >= 0x20 && C < 0x80 && C != '&' && C != '<' && C != '>' && C != '"'; };
    if (std::all_of(Text.begin(), Text.end(), Plain))
        return Text;
    WideString Out;
    // AfterCr holds only for the character right after a CR. An LF in that place is dropped, so CR
    // LF gives one break: "a\r\nb\nc" becomes "a<br>b<br>c", while CR CR gives two.
    bool AfterCr = false;
    ForEachCharacter(Text, [&](char32_t Code, std::u16string_view Units) {
        const bool Cr = AfterCr;
        AfterCr = false;
        // Without LineBreak, CR and LF fall through to the last branch and are kept, since XML
        // allows them.
        if (LineBreak && (Code == '\r' || Code == '\n')) {
            if (Code == '\n' && Cr)
                return;
            AfterCr = Code == '\r';
            Out += LineBreak;
        } else if (Tab && Code == '\t') {
            Out += Tab;
        } else if (Code == '&') {
            Out += u"&amp;";
        } else if (Code == '<') {
            Out += u"&lt;";
        } else if (Code == '>') {
            Out += u"&gt;";
        } else if (Code == '"' && Attribute) {
            Out += u"&quot;";
        } else if (!IsXmlChar(Code)) {
            Out += ReplacementCharacter;
        } else {
            // The original units are copied, so a valid surrogate pair stays a pair.
            Out += Units;
        }
    });
    return Utf16ToUtf8(Out);
}

bool IsNameStartChar(char32_t C)
{
    return (C >= 'A' && C <= 'Z') || C == '_' || (C >= 'a' && C <= 'z') || (C >= 0xC0 && C <= 0xD6) ||
           (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) || (C >= 0x370 && C <= 0x37D) ||
           (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) ||
           (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) ||
           (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsNameChar(char32_t C)
{
    return IsNameStartChar(C) || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 0xB7 ||
           (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

void Report(const TFillProgress& Progress, Integer RowsDone, Integer Rows)
{
    if (Progress)
        Progress(RowsDone, Rows);
}

String FontOf(const std::vector<String>& FontNames, Integer ACol)
{
    // A column beyond FontNames is written in "MS Sans Serif".
    return ACol < static_cast<Integer>(FontNames.size()) ? FontNames[ACol] : String("MS Sans Serif");
}

} // namespace

String HtmlText(const TStringGrid& Grid, const std::vector<String>& FontNames, const String& Title)
{
    String Out = "<html><head><title>" + Escaped(Title, false) + "</title></head>\r\n<body>\r\n"
                 "<table border=1 width=100%>\r\n";
    for (Integer R = 0; R < Grid.RowCount(); ++R) {
        Out += "<tr>\r\n";
        for (Integer C = 0; C < Grid.ColCount(); ++C) {
            const String Text = Grid.Cells(C, R);
            // An empty cell is written as one blank rather than as nothing.
            const String Cell = Text.empty() ? String(" ") : Escaped(Text, false, u"<br>", PreservedTab);
            const String Face = "\"" + Escaped(FontOf(FontNames, C), true) + "\"";
            // Row 0, the language names, is bold and blue; the other rows only take their column's
            // font.
            if (R == 0)
                Out += "<td> <font face=" + Face + " size=-1 color=blue><strong>" + Cell + "</strong></font></td>\r\n";
            else
                Out += "<td> <font face=" + Face + " size=-1>" + Cell + "</font></td>\r\n";
        }
        Out += "</tr>\r\n";
    }
    Out += "</table>\r\n</body></html>\r\n";
    return Out;
}

String XmlElementName(const String& LanguageName)
{
    WideString Name;
    char32_t First = 0;
    // First is the first character, or "_" when that character cannot appear in a name. Because
    // "_" can start a name, a replaced first character gets no extra prefix: " x" gives "_x". A
    // digit, which may appear in a name but not start it, is kept and prefixed: "1st" gives
    // "_1st". An empty language name gives "_".
    ForEachCharacter(LanguageName, [&](char32_t Code, std::u16string_view Units) {
        if (Name.empty())
            First = IsNameChar(Code) ? Code : U'_';
        if (IsNameChar(Code))
            Name += Units;
        else
            Name += u'_';
    });
    if (Name.empty() || !IsNameStartChar(First))
        Name.insert(0, 1, u'_');
    return Utf16ToUtf8(Name);
}

String XmlText(const TStringGrid& Grid, const String& DateFormat, const String& DateText)
{
    std::vector<String> Names;
    // The element names are made once per column from row 0 and used for every row.
    for (Integer C = 0; C < Grid.ColCount(); ++C)
        Names.push_back(XmlElementName(Grid.Cells(C, 0)));
    String Out = "<?xml version=\"1.0\"?>\r\n<dictionary>\r\n<head>\r\n<date FMT=\"" + Escaped(DateFormat, true) + "\">" +
                 Escaped(DateText, false) + "</date>\r\n<author>TmlLang Dictionary Manager</author>\r\n</head>\r\n"
                 "<package>\r\n";
    // Row 0 is written too, so the first translation element holds the language names themselves.
    for (Integer R = 0; R < Grid.RowCount(); ++R) {
        Out += "<translation>\r\n";
        for (Integer C = 0; C < Grid.ColCount(); ++C)
            Out += "<" + Names[C] + ">" + Escaped(Grid.Cells(C, R), false) + "</" + Names[C] + ">\r\n";
        Out += "</translation>\r\n";
    }
    Out += "</package>\r\n</dictionary>\r\n";
    return Out;
}

void FillWordApplicationTable(const Variant& Word, const TStringGrid& Grid, const std::vector<String>& FontNames,
                              const TFillProgress& Progress)
{
    const Integer Rows = Grid.RowCount();
    const Integer Cols = Grid.ColCount();
    Word.Set("Visible", false);
    Word.Get("Documents").Exec("Add");
    const Variant Document = Word.Get("Documents").Call("Item", {1});
    Document.Get("Paragraphs").Exec("Add");
    // N is the paragraph before the last one: with two paragraphs after the Add, N is 1. The table
    // is created over that paragraph's range.
    const Integer N = Document.Get("Paragraphs").Get("Count").AsInteger() - 1;
    const Variant Start = Document.Get("Paragraphs").Call("Item", {N}).Get("Range").Get("Start");
    const Variant End = Document.Get("Paragraphs").Call("Item", {N}).Get("Range").Get("End");
    const Variant Range = Document.Call("Range", {Start, End});
    Document.Get("Tables").Exec("Add", {Range, Rows, Cols});
    const Variant Table = Document.Get("Tables").Call("Item", {1});
    for (Integer R = 0; R < Rows; ++R) {
        for (Integer C = 0; C < Cols; ++C) {
            // Grid cell (C, R) goes to the table's cell (R + 1, C + 1), because the table counts
            // rows first and from 1.
            Table.Call("Cell", {R + 1, C + 1}).Get("Range").Exec("InsertAfter", {Grid.Cells(C, R)});
            if (R == 0)
                Table.Call("Cell", {1, C + 1}).Get("Range").Set("Bold", true);
            else
                Table.Call("Cell", {R + 1, C + 1}).Get("Range").Get("Font").Set("Name", FontOf(FontNames, C));
        }
        // RowsDone runs from 1 to Rows, one report per finished row.
        Report(Progress, R + 1, Rows);
    }
    // The header shading is set once, after all the cells are filled.
    Table.Get("Rows").Call("Item", {1}).Get("Shading").Set("BackgroundPatternColorIndex", HeaderShading);
}

void FillWordBasicTable(const Variant& WordBasic, const TStringGrid& Grid, const std::vector<String>& FontNames,
                        const TFillProgress& Progress)
{
    const Integer Rows = Grid.RowCount();
    const Integer Cols = Grid.ColCount();
    WordBasic.Exec("FileNew");
    WordBasic.Exec("TableInsertTable", {}, {{"NumColumns", Cols}, {"NumRows", Rows}, {"Format", BasicTableFormat}});
    WordBasic.Exec("TableSelectTable");
    // This interface writes at a moving cursor: StartOfRow places it in the first cell, Insert
    // types there and NextCell moves on.
    WordBasic.Exec("StartOfRow");
    for (Integer R = 0; R < Rows; ++R) {
        for (Integer C = 0; C < Cols; ++C) {
            if (R > 0)
                WordBasic.Exec("FormatFont", {}, {{"Font", FontOf(FontNames, C)}});
            WordBasic.Exec("Insert", {Grid.Cells(C, R)});
            // The last cell gets no NextCell, so the walk ends in the table's Rows × Cols cells.
            if (R + 1 < Rows || C + 1 < Cols)
                WordBasic.Exec("NextCell");
        }
        Report(Progress, R + 1, Rows);
    }
}

void FillExcelSheet(const Variant& Excel, const TStringGrid& Grid, const std::vector<String>& FontNames,
                    bool CurrentInterface, const TFillProgress& Progress)
{
    const Integer Rows = Grid.RowCount();
    const Integer Cols = Grid.ColCount();
    if (CurrentInterface)
        Excel.Set("Visible", false);
    Excel.Get("Workbooks").Exec("Add", {-4167});
    // The first sheet of the first workbook is renamed, then fetched again by its new name.
    Excel.Get("Workbooks", {1}).Get("WorkSheets", {1}).Set("Name", SheetName);
    const Variant Sheet = Excel.Get("Workbooks", {1}).Get("Worksheets", {SheetName});
    for (Integer R = 0; R < Rows; ++R) {
        for (Integer C = 0; C < Cols; ++C) {
            // Grid cell (C, R) goes to sheet cell (R + 1, C + 1), rows first and counted from 1.
            Sheet.Set("Cells", {R + 1, C + 1}, Grid.Cells(C, R));
            if (R == 0)
                Sheet.Get("Cells", {1, C + 1}).Get("Font").Set("Bold", true);
            else
                Sheet.Get("Cells", {R + 1, C + 1}).Get("Font").Set("Name", FontOf(FontNames, C));
        }
        Report(Progress, R + 1, Rows);
    }
}
