/*
 * Converts word-processor documents to and from RTF text. The writer collects every font name the
 * document uses when it is built, then emits the header, the font table, a fixed colour table of
 * the 16 index colours, and each body block as a paragraph or as a bordered table whose columns
 * split a fixed page width evenly. The reader walks the bytes once and keeps a stack of group
 * states, copying the top state on each opening brace. Control words send the following text to
 * the body, the font table, the colour table or nowhere. Body text gathers in a paragraph or cell
 * buffer until \par, \cell or \row closes it, and font numbers become names only after all input
 * is read.
 */
#include "RtfFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>

namespace {

// The word processor's colour indexes 1 to 16 (0 is "auto"), as red, green, blue.
constexpr std::array<std::array<int, 3>, 16> IndexColors = {{
    {0, 0, 0},       {0, 0, 255},   {0, 255, 255}, {0, 255, 0},   {255, 0, 255}, {255, 0, 0},
    {255, 255, 0},   {255, 255, 255}, {0, 0, 128}, {0, 128, 128}, {0, 128, 0},   {128, 0, 128},
    {128, 0, 0},     {128, 128, 0}, {128, 128, 128}, {192, 192, 192},
}};

// The text area of a page, in twips: the tables take its width.
constexpr Integer TableWidth = 9360;
// Deeper nesting of groups is no document any program writes.
constexpr std::size_t MaxGroupDepth = 1000;

// --- Writing ---

void AppendEscaped(String& Out, const String& Text)
{
    const WideString Units = Utf8ToUtf16(Text);
    for (std::size_t I = 0; I < Units.size(); ++I) {
        const char16_t Unit = Units[I];
        if (Unit == u'\r' || Unit == u'\n') {
            // CR LF is one break: the LF is consumed here, so "a\r\nb" gives a single \line.
            if (Unit == u'\r' && I + 1 < Units.size() && Units[I + 1] == u'\n')
                ++I;
            Out += "\\line ";
        } else if (Unit == u'\t') {
            Out += "\\tab ";
        } else if (Unit == u'\\' || Unit == u'{' || Unit == u'}') {
            Out += '\\';
            Out += static_cast<char>(Unit);
        } else if (Unit >= 0x20 && Unit < 0x7F) {
            Out += static_cast<char>(Unit);
        } else {
            Out += "\\u" + IntToStr(static_cast<std::int16_t>(Unit)) + "?";
        }
    }
}

class TRtfWriter {
public:
    // Fonts are numbered here, in order of first use, so the font table is complete before any run
    // refers to it. The default font is entered first and so is always number 0, matching \deff0.
    explicit TRtfWriter(const TWordDocument& Document) : FDocument(Document)
    {
        FontNumber(Document.DefaultFont);
        for (const TWordDocument::TBlock& Block : Document.Body) {
            if (Block.Table)
                Block.Table->Cells.ForEachCell([&](Integer, Integer, const TDocCell& Cell) { FontNumber(Cell.FontName); });
            else
                FontNumber(Block.Paragraph.FontName);
        }
    }

    String Text()
    {
        String Out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (std::size_t I = 0; I < FFonts.size(); ++I) {
            Out += "{\\f" + IntToStr(static_cast<Int64>(I)) + "\\fnil\\fcharset0 ";
            AppendEscaped(Out, FontTableName(FFonts[I]));
            Out += ";}";
        }
        // The colour table's empty first entry is index 0, "auto", so the 16 entries that follow
        // line up with the indexes 1 to 16 that \clcbpat uses.
        Out += "}\r\n{\\colortbl;";
        for (const auto& Color : IndexColors)
            Out += "\\red" + IntToStr(Color[0]) + "\\green" + IntToStr(Color[1]) + "\\blue" + IntToStr(Color[2]) + ";";
        Out += "}\r\n";
        bool AfterTable = false;
        for (const TWordDocument::TBlock& Block : FDocument.Body) {
            // Rows in a row are one table: two tables need a paragraph between them.
            if (Block.Table && AfterTable)
                AppendParagraph(Out, TDocParagraph());
            if (Block.Table)
                AppendTable(Out, *Block.Table);
            else
                AppendParagraph(Out, Block.Paragraph);
            // Only a table directly after a table needs the separating empty paragraph; a
            // paragraph between them already keeps them apart.
            AfterTable = Block.Table != nullptr;
        }
        Out += "}\r\n";
        return Out;
    }

private:
    // A font's name as the font table can hold it: ";" ends the name there, and control
    // characters (a tab would be a control word) become blanks.
    static String FontTableName(const String& Name)
    {
        // A semicolon would end the entry early, so "a;b" is written as "a,b".
        String Result = StringReplace(Name, ";", ",", {rfReplaceAll});
        for (char& C : Result)
            if (static_cast<unsigned char>(C) < 32)
                C = ' ';
        return Result;
    }

    Integer FontNumber(const String& Name)
    {
        // An empty name maps to the default font's entry instead of adding an entry of its own.
        const String Font = Name.empty() ? FDocument.DefaultFont : Name;
        // The linear search keeps numbers in first-use order, at a cost proportional to the number
        // of distinct fonts.
        const auto It = std::find(FFonts.begin(), FFonts.end(), Font);
        if (It != FFonts.end())
            return static_cast<Integer>(It - FFonts.begin());
        FFonts.push_back(Font);
        return static_cast<Integer>(FFonts.size()) - 1;
    }

    // The look goes before the run too, so that an empty paragraph or cell keeps it.
    void AppendRun(String& Out, const String& Text, bool Bold, const String& FontName)
    {
        // \plain clears bold and font before \f sets the font. The trailing blank ends the control
        // word, so text that starts with a letter or digit is not read as part of it.
        const String Look = "\\plain\\f" + IntToStr(FontNumber(FontName)) + (Bold ? "\\b " : " ");
        // For font 2 and bold this gives "\plain\f2\b {\plain\f2\b " followed by the text and "}".
        Out += Look + "{" + Look;
        AppendEscaped(Out, Text);
        Out += "}";
    }

    void AppendParagraph(String& Out, const TDocParagraph& Paragraph)
    {
        // \pard resets paragraph properties, so an \intbl from a preceding table does not carry
        // into this paragraph.
        Out += "\\pard";
        AppendRun(Out, Paragraph.Text, Paragraph.Bold, Paragraph.FontName);
        Out += "\\par\r\n";
    }

    void AppendTable(String& Out, const TWordTable& Table)
    {
        // A table without columns is still written with one, so the width division never divides
        // by zero.
        const Integer Cols = std::max(Table.ColCount, 1);
        // With 4 columns each cell is 2340 twips wide. With 60 columns the 156 twips are raised to
        // 200, so the table then runs wider than the text area.
        const Integer CellWidth = std::max(TableWidth / Cols, 200);
        for (Integer Row = 1; Row <= Table.RowCount; ++Row) {
            Out += "\\trowd\\trgaph108\\trleft0";
            const Integer Shading = Table.Cells.RowShading(Row);
            for (Integer Col = 1; Col <= Cols; ++Col) {
                Out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
                // Only the 16 colour-table indexes are written; any other shading value leaves the
                // row unshaded.
                if (Shading >= 1 && Shading <= 16)
                    Out += "\\clcbpat" + IntToStr(Shading);
                // \cellx gives each cell's right edge, counted from the table's left, so column 3
                // of 4 ends at 7020.
                Out += "\\cellx" + IntToStr(static_cast<Int64>(CellWidth) * Col);
            }
            Out += "\r\n";
            for (Integer Col = 1; Col <= Cols; ++Col) {
                Out += "\\pard\\intbl";
                // Positions the table holds no cell for are written as empty cells in the default
                // look, so each row has as many cells as \cellx entries.
                static const TDocCell Empty;
                const TDocCell* Cell = Table.Cells.Find(Row, Col);
                if (!Cell)
                    Cell = &Empty;
                AppendRun(Out, Cell->Text, Cell->Bold, Cell->FontName);
                Out += "\\cell\r\n";
            }
            Out += "\\row\r\n";
        }
    }

    // Only a reference is kept: the document must outlive the writer, as it does within
    // WriteRtfDocument's single expression.
    const TWordDocument& FDocument;
    std::vector<String> FFonts;
};

// --- Reading ---

// The characters 0x80 to 0x9F of code page 1252 (0 where it has none); the rest is Latin-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Maps a code page 1252 byte to a UTF-16 unit. The five positions between 0x80 and 0x9F that have
// no character read as '?'.
char16_t FromCp1252(unsigned char Byte)
{
    if (Byte >= 0x80 && Byte < 0xA0)
        return Cp1252High[Byte - 0x80] ? Cp1252High[Byte - 0x80] : u'?';
    return Byte;
}

// Where the text of the current group goes: to the body, the font table, the colour table or
// nowhere.
enum class TDestination { Body, FontTable, ColorTable, Skip };

// A group's formatting and destination. Each '{' pushes a copy of the enclosing state and each '}'
// pops it, so whatever a group sets ends with the group.
struct TGroupState {
    TDestination Destination = TDestination::Body;
    bool Bold = false;
    Integer Font = 0;
    bool InTable = false;
    Integer FallbackSkip = 1;
};

// Text being gathered for a paragraph or a cell: the look is the first run's, bold when any run
// is.
struct TTextBuffer {
    WideString Text;
    bool Bold = false;
    bool HasFont = false;
    Integer Font = 0;
    // Set by any character or line break, whatever its content. It decides whether a paragraph or
    // trailing cell with no visible text is still kept.
    bool Started = false;
};

// Destinations whose content is never document text: their groups are read, but their text and
// body control words are dropped. The lookup is a linear search for each control word.
bool IsSkippedDestination(const String& Word)
{
    static const char* const Words[] = {
        "stylesheet", "info",       "pict",       "object",      "header",     "headerl",    "headerr",
        "headerf",    "footer",     "footerl",    "footerr",     "footerf",    "footnote",   "annotation",
        "fldinst",    "listtable",  "listoverridetable", "revtbl", "rsidtbl",  "xmlnstbl",   "generator",
        "themedata",  "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "filetbl", "author",
        "operator",   "title",      "subject",    "keywords",    "comment",    "doccomm",    "bkmkstart",
        "bkmkend",    "atnid",      "atnauthor",  "private",     "userprops",  "nonshppict", "shppict",
        "txe",        "xe",         "tc",         "blipuid",     "mmathPr",    "listtext",   "pntext",
        "pntxta",     "pntxtb",
    };
    return std::any_of(std::begin(Words), std::end(Words), [&](const char* W) { return Word == W; });
}

class TRtfReader {
public:
    explicit TRtfReader(const String& Bytes) : FIn(Bytes) {}

    TWordDocument Read()
    {
        FDocument.Body.clear();
        // Reading starts at the first "{\rtf". Without one, find returns npos and the loop does
        // not run, which leaves a single empty paragraph.
        std::size_t P = FIn.find("{\\rtf");
        // The bottom state belongs to no group; the document's outermost brace pushes a copy of
        // it.
        FGroups.push_back(TGroupState());
        for (; P < FIn.size(); ++P) {
            const unsigned char Ch = static_cast<unsigned char>(FIn[P]);
            if (Ch == '{') {
                if (FGroups.size() >= MaxGroupDepth)
                    throw EOfficeFileError("The document nests its groups too deeply (at byte " + IntToStr(P) + ")");
                FGroups.push_back(FGroups.back());
            } else if (Ch == '}') {
                if (FGroups.size() > 1)
                    FGroups.pop_back();
                // When a pop brings the stack back to the bottom state, the document's outermost
                // group has closed, and anything after it is ignored.
                if (FGroups.size() == 1)
                    break;
            } else if (Ch == '\\') {
                P = ControlAt(P);
            } else if (Ch == '\r' || Ch == '\n') {
                // Raw line breaks in RTF source are not text; only \par, \line and a backslash
                // before a line break make breaks.
                continue;
            } else {
                // Any other byte is a code page 1252 character, so non-ASCII bytes outside escapes
                // still read as text.
                AddUnit(FromCp1252(Ch));
            }
        }
        // Flushes a paragraph that still holds text and a row that was never closed by \row.
        EndParagraph(false);
        EndRow();
        // The body is never empty and never ends in a table; an input without text yields one
        // empty paragraph.
        if (FDocument.Body.empty() || FDocument.Body.back().Table)
            FDocument.Body.emplace_back();
        // When \deff names a font the table defines, its name becomes the document's default, and
        // ResolveFonts then gives text in that font an empty name.
        if (FFonts.count(FDefaultFont))
            FDocument.DefaultFont = FFonts[FDefaultFont];
        ResolveFonts();
        return std::move(FDocument);
    }

private:
    // The stack is never empty while reading, because the bottom entry is never popped.
    TGroupState& State() { return FGroups.back(); }

    // Handles the control word or symbol at P (a backslash); returns the position of its last byte.
    std::size_t ControlAt(std::size_t P)
    {
        const std::size_t Size = FIn.size();
        // A backslash that is the last byte is ignored.
        if (P + 1 >= Size)
            return P;
        const char Next = FIn[P + 1];
        if (!IsLetter(Next))
            return SymbolAt(P);
        std::size_t End = P + 1;
        // A word is at most 32 letters long; any letters beyond that read as text.
        while (End < Size && IsLetter(FIn[End]) && End - P <= 32)
            ++End;
        const String Word = FIn.substr(P + 1, End - P - 1);
        bool HasParam = false;
        bool Negative = false;
        Int64 Param = 0;
        // A '-' counts only when a digit follows, so "\b-" is the word "b" without a parameter,
        // followed by the text "-".
        if (End < Size && FIn[End] == '-' && End + 1 < Size && IsDigit(FIn[End + 1])) {
            Negative = true;
            ++End;
        }
        while (End < Size && IsDigit(FIn[End])) {
            HasParam = true;
            // Clamping at each step keeps a long digit run from overflowing: "\f99999999999" reads
            // as 2147483647.
            Param = std::min<Int64>(Param * 10 + (FIn[End] - '0'), std::numeric_limits<std::int32_t>::max());
            ++End;
        }
        if (Negative)
            Param = -Param;
        // A single blank after a control word only delimits it and is not text.
        if (End < Size && FIn[End] == ' ')
            ++End;
        // Binary data: its bytes are no text, whatever they hold.
        if (Word == "bin" && HasParam && Param > 0)
            End += std::min<std::size_t>(static_cast<std::size_t>(Param), Size - End);
        ControlWord(Word, HasParam, static_cast<Integer>(Param));
        // Returns the last consumed byte, so the main loop's ++P lands on the first byte after the
        // control.
        return End - 1;
    }

    std::size_t SymbolAt(std::size_t P)
    {
        const char Symbol = FIn[P + 1];
        switch (Symbol) {
        case '\\':
        case '{':
        case '}':
            AddUnit(static_cast<char16_t>(Symbol));
            return P + 1;
        case '\'': {
            // \'hh is one code page 1252 byte: \'e9 reads as U+00E9. With fewer than two hex
            // digits only the quote is consumed, and the bytes after it read as text.
            if (P + 3 < FIn.size() && IsHex(FIn[P + 2]) && IsHex(FIn[P + 3])) {
                AddUnit(FromCp1252(static_cast<unsigned char>(HexValue(FIn[P + 2]) * 16 + HexValue(FIn[P + 3]))));
                return P + 3;
            }
            return P + 1;
        }
        case '~':
            // \~ is a non-breaking space.
            AddUnit(0x00A0);
            return P + 1;
        case '_':
            // \_ is a non-breaking hyphen.
            AddUnit(0x2011);
            return P + 1;
        case '*':
            // An optional destination this reader does not know: the group is skipped.
            State().Destination = TDestination::Skip;
            return P + 1;
        case '\r':
        case '\n':
            // A backslash before a raw line break is a paragraph mark.
            ControlWord("par", false, 0);
            return P + 1;
        default:
            return P + 1;
        }
    }

    void ControlWord(const String& Word, bool HasParam, Integer Param)
    {
        TGroupState& S = State();
        if (Word == "u" && HasParam) {
            AddUnit(static_cast<char16_t>(Param < 0 ? Param + 65536 : Param));
            FSkipFallback = S.FallbackSkip;
            return;
        }
        if (Word == "uc" && HasParam) {
            S.FallbackSkip = std::clamp(Param, 0, 16);
            return;
        }
        if (Word == "deff" && HasParam) {
            FDefaultFont = Param;
            return;
        }
        // Any other control word cancels whatever is left of a pending fallback skip.
        FSkipFallback = 0;
        if (Word == "fonttbl") {
            S.Destination = TDestination::FontTable;
        } else if (Word == "colortbl") {
            S.Destination = TDestination::ColorTable;
            // Entry 0 is the "auto" colour before the first ';'. A new \colortbl restarts the
            // list.
            FColors.clear();
            FColors.push_back({-1, -1, -1});
        } else if (IsSkippedDestination(Word)) {
            S.Destination = TDestination::Skip;
        } else if (S.Destination == TDestination::Skip) {
            return;
        } else if (S.Destination == TDestination::FontTable) {
            if (Word == "f" && HasParam) {
                // Each \fN in the font table starts a new name; the text up to the next ';'
                // becomes that font's name.
                FFontNumber = Param;
                FFontName.clear();
            }
        } else if (S.Destination == TDestination::ColorTable) {
            if (FColors.empty())
                FColors.push_back({-1, -1, -1});
            // A colour word missing from an entry leaves -1 there, and -1 matches no index colour.
            if (Word == "red")
                FColors.back()[0] = Param;
            else if (Word == "green")
                FColors.back()[1] = Param;
            else if (Word == "blue")
                FColors.back()[2] = Param;
        } else {
            BodyControl(Word, HasParam, Param);
        }
    }

    void BodyControl(const String& Word, bool HasParam, Integer Param)
    {
        TGroupState& S = State();
        if (Word == "par") {
            // Inside a table a \par is a line break within the cell, not a new paragraph.
            if (S.InTable)
                AddLineBreak();
            else
                EndParagraph(true);
        } else if (Word == "line" || Word == "nestrow") {
            // A nested table's row end becomes a line break and its cell end a tab, so the nested
            // table is flattened into the outer cell's text.
            AddLineBreak();
        } else if (Word == "tab" || Word == "nestcell") {
            AddUnit(u'\t');
        } else if (Word == "cell") {
            EndCell();
        } else if (Word == "row") {
            // At \row, an empty trailing buffer is not another cell, but text written after the
            // last \cell still becomes one.
            EndCell(false);
            EndRow();
        } else if (Word == "intbl") {
            S.InTable = true;
        } else if (Word == "pard") {
            // \pard leaves table mode; table paragraphs repeat \intbl after it.
            S.InTable = false;
        } else if (Word == "plain") {
            S.Bold = false;
            // \plain returns to the \deff font, not to font 0.
            S.Font = FDefaultFont;
        } else if (Word == "b") {
            // "\b" and "\b1" turn bold on, and "\b0" turns it off.
            S.Bold = !HasParam || Param != 0;
        } else if (Word == "f" && HasParam) {
            S.Font = Param;
        } else if (Word == "trowd") {
            FRowShading = 0;
        } else if (Word == "clcbpat" && HasParam) {
            FPendingShading = ShadingIndex(Param);
        } else if (Word == "cellx") {
            // The row takes the shading of the first cell whose \clcbpat maps to an index colour;
            // shading on later cells is read but ignored.
            if (FRowShading == 0)
                FRowShading = FPendingShading;
            FPendingShading = 0;
        } else if (Word == "emdash") {
            AddUnit(0x2014);
        } else if (Word == "endash") {
            AddUnit(0x2013);
        } else if (Word == "lquote") {
            AddUnit(0x2018);
        } else if (Word == "rquote") {
            AddUnit(0x2019);
        } else if (Word == "ldblquote") {
            AddUnit(0x201C);
        } else if (Word == "rdblquote") {
            AddUnit(0x201D);
        } else if (Word == "bullet") {
            AddUnit(0x2022);
        }
    }

    // The word processor's colour index of a colour-table entry: 0 when it is none of the 16.
    Integer ShadingIndex(Integer Entry) const
    {
        // Entry 0 ("auto") and entries beyond the colour table give 0. An entry of {0,0,128}
        // matches the ninth index colour and gives 9.
        if (Entry <= 0 || static_cast<std::size_t>(Entry) >= FColors.size())
            return 0;
        for (std::size_t I = 0; I < IndexColors.size(); ++I)
            if (IndexColors[I][0] == FColors[Entry][0] && IndexColors[I][1] == FColors[Entry][1] &&
                IndexColors[I][2] == FColors[Entry][2])
                return static_cast<Integer>(I) + 1;
        return 0;
    }

    void AddUnit(char16_t Unit)
    {
        TGroupState& S = State();
        if (FSkipFallback > 0) {
            --FSkipFallback;
            return;
        }
        switch (S.Destination) {
        case TDestination::Skip:
            return;
        case TDestination::ColorTable:
            // Each ';' ends an entry: the colour words that follow describe the next one.
            if (Unit == u';')
                FColors.push_back({-1, -1, -1});
            return;
        case TDestination::FontTable:
            // On ';' the gathered name is stored under the current font number, so a number
            // defined twice keeps the last name. A name stops growing at 256 units.
            if (Unit == u';')
                FFonts[FFontNumber] = Utf16ToUtf8(FFontName);
            else if (FFontName.size() < 256)
                FFontName += Unit;
            return;
        case TDestination::Body:
            break;
        }
        // Table text goes to the cell buffer and all other text to the paragraph buffer.
        TTextBuffer& Buffer = S.InTable ? FCell : FParagraph;
        // The first character fixes the buffer's font, while bold accumulates over every
        // character.
        if (!Buffer.HasFont) {
            Buffer.HasFont = true;
            Buffer.Font = S.Font;
        }
        Buffer.Bold = Buffer.Bold || S.Bold;
        Buffer.Started = true;
        Buffer.Text += Unit;
    }

    void AddLineBreak()
    {
        // Line breaks outside the body are dropped.
        if (State().Destination != TDestination::Body)
            return;
        TTextBuffer& Buffer = State().InTable ? FCell : FParagraph;
        Buffer.Text += u"\r\n";
        Buffer.Started = true;
    }

    // A paragraph outside the tables ends; an empty one counts only when asked.
    void EndParagraph(bool EvenEmpty)
    {
        if (!FParagraph.Started && !EvenEmpty)
            return;
        TakeLookOfEnd(FParagraph);
        TWordDocument::TBlock Block;
        Block.Paragraph.Text = Utf16ToUtf8(FParagraph.Text);
        Block.Paragraph.Bold = FParagraph.Bold;
        // The font is stored as a number against the block's position and turned into a name after
        // reading, once the font table is known.
        FParagraphFonts.emplace_back(FDocument.Body.size(), FParagraph.HasFont ? FParagraph.Font : 0);
        FDocument.Body.push_back(std::move(Block));
        FParagraph = TTextBuffer();
        // A paragraph between rows closes the table, so the next row starts a new table block.
        FTableOpen = false;
    }

    // Text without characters takes the look in force where it ends.
    void TakeLookOfEnd(TTextBuffer& Buffer)
    {
        if (Buffer.HasFont)
            return;
        Buffer.HasFont = true;
        Buffer.Font = State().Font;
        Buffer.Bold = State().Bold;
    }

    void EndCell(bool Always = true)
    {
        // From \row (Always false) a cell with nothing in it is not added; \cell always adds one,
        // even an empty one.
        if (!Always && !FCell.Started)
            return;
        TakeLookOfEnd(FCell);
        FRow.push_back(std::move(FCell));
        FCell = TTextBuffer();
    }

    void EndRow()
    {
        // A started cell that never saw \cell still becomes the row's last cell.
        if (FCell.Started)
            EndCell();
        // A row without cells adds nothing and leaves the open table as it is.
        if (FRow.empty())
            return;
        // Text gathered outside the table before the row ended is placed before the table.
        if (FParagraph.Started)
            EndParagraph(false);
        // Consecutive rows join the open table; the first row after a paragraph opens a new table
        // block.
        if (!FTableOpen) {
            TWordDocument::TBlock Block;
            Block.Table = std::make_shared<TWordTable>();
            FDocument.Body.push_back(std::move(Block));
            FTableOpen = true;
        }
        TWordTable& Table = *FDocument.Body.back().Table;
        if (Table.RowCount >= MaxTableRows)
            throw EOfficeFileError("The document's table has more than " + IntToStr(MaxTableRows) + " rows");
        const Integer Row = ++Table.RowCount;
        Integer Col = 0;
        for (TTextBuffer& Buffer : FRow) {
            // Cells beyond MaxTableCols are dropped, and their fonts are never recorded.
            if (++Col > MaxTableCols)
                break;
            TDocCell& Cell = Table.Cells.At(Row, Col);
            Cell.Text = Utf16ToUtf8(Buffer.Text);
            Cell.Bold = Buffer.Bold;
            // The table just written to is the last block, and its index is kept for ResolveFonts.
            FCellFonts.push_back({FDocument.Body.size() - 1, Row, Col, Buffer.HasFont ? Buffer.Font : 0});
        }
        // The column count becomes the width of the widest row, capped at MaxTableCols.
        Table.ColCount = std::max(Table.ColCount, std::min(Col, MaxTableCols));
        if (FRowShading)
            Table.Cells.SetRowShading(Row, FRowShading);
        FRow.clear();
    }

    // Font numbers become names once the font table is known (it may come after text).
    void ResolveFonts()
    {
        auto NameOf = [&](Integer Number) {
            const auto It = FFonts.find(Number);
            // A number the font table never defined, or one naming the default font, leaves the
            // name empty, so that text takes the default font.
            return It == FFonts.end() || It->second == FDocument.DefaultFont ? String() : It->second;
        };
        for (const auto& [Block, Font] : FParagraphFonts)
            FDocument.Body[Block].Paragraph.FontName = NameOf(Font);
        for (const TCellFont& Entry : FCellFonts)
            FDocument.Body[Entry.Block].Table->Cells.At(Entry.Row, Entry.Col).FontName = NameOf(Entry.Font);
    }

    // These tests use ASCII ranges only, so they do not depend on the locale.
    static bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
    static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
    static bool IsHex(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
    // (C | 0x20) lowercases a letter, so 'B' and 'b' both give 11.
    static int HexValue(char C) { return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10; }

    struct TCellFont {
        std::size_t Block;
        Integer Row;
        Integer Col;
        Integer Font;
    };

    // A reference to the input: the bytes must outlive the reader, which they do within
    // ReadRtfDocument's call.
    const String& FIn;
    TWordDocument FDocument;
    std::vector<TGroupState> FGroups;
    // Font number to name, filled from the font table wherever it appears.
    std::map<Integer, String> FFonts;
    Integer FFontNumber = 0;
    WideString FFontName;
    Integer FDefaultFont = 0;
    std::vector<std::array<Integer, 3>> FColors;
    Integer FSkipFallback = 0;
    TTextBuffer FParagraph;
    TTextBuffer FCell;
    std::vector<TTextBuffer> FRow;
    // Whether the last body block is a table that the next row joins.
    bool FTableOpen = false;
    // The shading index of the row being defined; FPendingShading holds the current cell's
    // \clcbpat until its \cellx.
    Integer FRowShading = 0;
    Integer FPendingShading = 0;
    // Block index and font number of each paragraph, resolved to names at the end; FCellFonts does
    // the same for cells.
    std::vector<std::pair<std::size_t, Integer>> FParagraphFonts;
    std::vector<TCellFont> FCellFonts;
};

} // namespace

// The writer exists only for this call and holds a reference to Document.
String WriteRtfDocument(const TWordDocument& Document)
{
    return TRtfWriter(Document).Text();
}

bool LooksLikeRtf(const String& Bytes)
{
    // Leading blanks, tabs and line breaks are allowed, so "  {\rtf1" is accepted. Fewer than five
    // bytes after them fail the comparison.
    const std::size_t Start = Bytes.find_first_not_of(" \t\r\n");
    return Start != String::npos && Bytes.compare(Start, 5, "{\\rtf") == 0;
}

TWordDocument ReadRtfDocument(const String& Bytes)
{
    // Input that does not start as RTF raises an error instead of reading as an empty document.
    if (!LooksLikeRtf(Bytes))
        throw EOfficeFileError("The file is not an RTF document");
    return TRtfReader(Bytes).Read();
}
