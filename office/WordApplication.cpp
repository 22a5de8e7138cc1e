/*
 * Implements the word processor's automation objects over TWordDocument. A TWordApplication
 * creates one TWordSession, and every object it hands out, from Documents down to Font and
 * Shading, keeps a shared pointer to that session. Each object also holds the document or table it
 * stands for and checks on every call that Quit has not run. Ranges carry value copies of a
 * TRangeRef, either a table cell or a character span [Start, End), and are resolved against the
 * model each time they are used. The class functions at the end bind each class's members to names
 * and dispatch ids; the application class also carries the ProgID and class id used for
 * registration.
 */
#include "WordApplication.h"

#include "TableDocument.h"
#include "WordFiles.h"

#include <algorithm>

namespace {

using TDocumentPtr = std::shared_ptr<TWordDocument>;

// What a range stands for: a cell of a table, or characters of a document.
struct TRangeRef {
    // Set for both kinds of reference; for a cell it is the document that holds the table.
    TDocumentPtr Document;
    // Non-null makes this a cell reference: Row and Col address the cell, and Start and End stay
    // 0.
    TWordTablePtr Table;
    Integer Row = 0;
    Integer Col = 0;
    // For a character span, the offsets as ParagraphStart and ParagraphEnd count them.
    Integer Start = 0;
    Integer End = 0;
};

// The running word processor, shared by every object it gave out.
struct TWordSession {
    // The open documents, in the order they were added or opened; Documents.Item(1) is the first.
    std::vector<TDocumentPtr> Documents;
    bool Visible = false;
    // Only stored and returned; nothing in this code acts on it.
    Integer DisplayAlerts = -1;
    // Set by Quit; from then on every member of every object of this session throws.
    bool HasQuit = false;
    // Set only by Cell.Select; it holds no document until then, and again after Quit.
    TRangeRef Selection;

    void CheckRunning() const
    {
        if (HasQuit)
            throw Exception("The word processor has quit");
    }
};
using TSessionPtr = std::shared_ptr<TWordSession>;

[[noreturn]] void NoSuchMember()
{
    throw Exception("The requested member of the collection does not exist.");
}

// Indices are 1-based: 0 or Count + 1 throws, and a Count of 0 rejects every index.
void CheckIndex(Integer Index, Integer Count)
{
    if (Index < 1 || Index > Count)
        NoSuchMember();
}

// The base of every object: the session it belongs to.
class TWordObject : public TAutoObject {
public:
    // The session is shared, never copied, so every object sees the same documents and the same
    // quit state.
    TWordObject(const TAutoClass& Class, TSessionPtr Session) : TAutoObject(Class), FSession(std::move(Session)) {}

protected:
    // Members call this even when they need only the check, so no object works after Quit.
    TWordSession& Session() const
    {
        FSession->CheckRunning();
        return *FSession;
    }
    // Hands the same session to the objects that a member creates.
    const TSessionPtr& SessionPtr() const { return FSession; }

private:
    TSessionPtr FSession;
};

// Declared ahead because the constructors below name their class before the definitions at the
// end; each function returns a static built on first use.
const TAutoClass& FontClass();
const TAutoClass& RangeClass();
const TAutoClass& CellClass();
const TAutoClass& ShadingClass();
const TAutoClass& RowClass();
const TAutoClass& RowsClass();
const TAutoClass& ColumnsClass();
const TAutoClass& TableClass();
const TAutoClass& TablesClass();
const TAutoClass& ParagraphClass();
const TAutoClass& ParagraphsClass();
const TAutoClass& DocumentClass();
const TAutoClass& DocumentsClass();

// --- Ranges and fonts ---

class TWordFont : public TWordObject {
public:
    TWordFont(TSessionPtr Session, TRangeRef Range) : TWordObject(FontClass(), std::move(Session)), FRange(std::move(Range)) {}
    String Name() const;
    void SetName(String Value);

private:
    // A copy of the range, so the font reads and writes the same cell or paragraphs the range
    // stood for.
    TRangeRef FRange;
};

class TWordRange : public TWordObject {
public:
    TWordRange(TSessionPtr Session, TRangeRef Range) : TWordObject(RangeClass(), std::move(Session)), FRange(std::move(Range)) {}

    Integer Start() const
    {
        // Called only for its check; Start and End were fixed when the range was made, even if the
        // body has changed since.
        Session();
        return FRange.Start;
    }
    Integer End() const
    {
        Session();
        return FRange.End;
    }
    String Text() const
    {
        Session();
        // A cell's text ends with CR and the character 7, the word processor's end-of-cell mark.
        if (FRange.Table)
            return CellOf(FRange).Text + "\r\x07";
        String Text;
        // Whole paragraphs are returned, each followed by CR, even when the range covers only part
        // of one.
        for (Integer N : FRange.Document->ParagraphsTouching(FRange.Start, FRange.End))
            Text += FRange.Document->Paragraph(N)->Text + "\r";
        return Text;
    }
    void InsertAfter(const String& Value)
    {
        Session();
        // Appends to the cell, or to the last paragraph the range touches.
        if (FRange.Table)
            CellOf(FRange).Text += Value;
        else
            LastParagraph().Text += Value;
    }
    bool Bold() const
    {
        Session();
        // Reading takes the last touched paragraph; setting, below, changes every touched
        // paragraph.
        return FRange.Table ? CellOf(FRange).Bold : LastParagraph().Bold;
    }
    void SetBold(bool Value)
    {
        Session();
        if (FRange.Table)
            CellOf(FRange).Bold = Value;
        else
            for (Integer N : FRange.Document->ParagraphsTouching(FRange.Start, FRange.End))
                FRange.Document->Paragraph(N)->Bold = Value;
    }
    std::shared_ptr<TWordFont> Font() const
    {
        Session();
        // The font gets a copy of this range, so it keeps working on the same cell or span.
        return std::make_shared<TWordFont>(SessionPtr(), FRange);
    }

    // At stores an empty cell when there was none, so even reading through a cell range leaves the
    // cell stored. Row and Col were already checked against the table's size in Table.Cell.
    static TDocCell& CellOf(const TRangeRef& Range) { return Range.Table->Cells.At(Range.Row, Range.Col); }
    static TDocParagraph& LastParagraph(const TRangeRef& Range)
    {
        // ParagraphsTouching is never empty while the document has a paragraph, so back() always
        // has an element.
        return *Range.Document->Paragraph(Range.Document->ParagraphsTouching(Range.Start, Range.End).back());
    }

private:
    TDocParagraph& LastParagraph() const { return LastParagraph(FRange); }
    TRangeRef FRange;
};

String TWordFont::Name() const
{
    Session();
    const String& Name = FRange.Table ? TWordRange::CellOf(FRange).FontName : TWordRange::LastParagraph(FRange).FontName;
    // An unset font reads as the document's default; for a cell, Table.Cell fills in Document.
    return Name.empty() ? FRange.Document->DefaultFont : Name;
}

void TWordFont::SetName(String Value)
{
    Session();
    // The cell takes the value by move, while each paragraph gets its own copy.
    if (FRange.Table)
        TWordRange::CellOf(FRange).FontName = std::move(Value);
    else
        for (Integer N : FRange.Document->ParagraphsTouching(FRange.Start, FRange.End))
            FRange.Document->Paragraph(N)->FontName = Value;
}

// --- Tables ---

class TWordCell : public TWordObject {
public:
    TWordCell(TSessionPtr Session, TRangeRef Cell) : TWordObject(CellClass(), std::move(Session)), FCell(std::move(Cell)) {}
    std::shared_ptr<TWordRange> Range() const
    {
        Session();
        return std::make_shared<TWordRange>(SessionPtr(), FCell);
    }
    // The selection becomes a copy of this cell's reference, which Application.Selection hands
    // back as a range.
    void Select() { Session().Selection = FCell; }

private:
    TRangeRef FCell;
};

class TWordShading : public TWordObject {
public:
    TWordShading(TSessionPtr Session, TWordTablePtr Table, Integer Row)
        : TWordObject(ShadingClass(), std::move(Session)), FTable(std::move(Table)), FRow(Row)
    {
    }
    Integer BackgroundPatternColorIndex() const
    {
        Session();
        return FTable->Cells.RowShading(FRow);
    }
    void SetBackgroundPatternColorIndex(Integer Value)
    {
        Session();
        // Only colour indices 0 to 16 are accepted; the value is kept per row of the table, not
        // per cell.
        if (Value < 0 || Value > 16)
            throw Exception("Value out of range");
        FTable->Cells.SetRowShading(FRow, Value);
    }

private:
    TWordTablePtr FTable;
    Integer FRow;
};

class TWordRow : public TWordObject {
public:
    TWordRow(TSessionPtr Session, TWordTablePtr Table, Integer Row)
        : TWordObject(RowClass(), std::move(Session)), FTable(std::move(Table)), FRow(Row)
    {
    }
    std::shared_ptr<TWordShading> Shading() const
    {
        Session();
        // FRow was already checked against RowCount by Rows.Item.
        return std::make_shared<TWordShading>(SessionPtr(), FTable, FRow);
    }

private:
    TWordTablePtr FTable;
    Integer FRow;
};

class TWordRows : public TWordObject {
public:
    TWordRows(TSessionPtr Session, TWordTablePtr Table) : TWordObject(RowsClass(), std::move(Session)), FTable(std::move(Table)) {}
    Integer Count() const
    {
        Session();
        // The fixed count set when the table was added, not the number of rows with stored cells.
        return FTable->RowCount;
    }
    std::shared_ptr<TWordRow> Item(Integer Index) const
    {
        Session();
        CheckIndex(Index, FTable->RowCount);
        return std::make_shared<TWordRow>(SessionPtr(), FTable, Index);
    }

private:
    TWordTablePtr FTable;
};

class TWordColumns : public TWordObject {
public:
    TWordColumns(TSessionPtr Session, TWordTablePtr Table)
        : TWordObject(ColumnsClass(), std::move(Session)), FTable(std::move(Table))
    {
    }
    Integer Count() const
    {
        Session();
        return FTable->ColCount;
    }

private:
    TWordTablePtr FTable;
};

class TWordTableObject : public TWordObject {
public:
    TWordTableObject(TSessionPtr Session, TDocumentPtr Document, TWordTablePtr Table)
        : TWordObject(TableClass(), std::move(Session)), FDocument(std::move(Document)), FTable(std::move(Table))
    {
    }
    std::shared_ptr<TWordCell> Cell(Integer Row, Integer Column) const
    {
        Session();
        // Both indices are checked against the table's fixed size, so any cell within it can be
        // addressed even if it was never written.
        CheckIndex(Row, FTable->RowCount);
        CheckIndex(Column, FTable->ColCount);
        TRangeRef Ref;
        // The document is carried so that Font.Name can fall back to its default font and so that
        // Application.Selection sees a document.
        Ref.Document = FDocument;
        Ref.Table = FTable;
        Ref.Row = Row;
        Ref.Col = Column;
        return std::make_shared<TWordCell>(SessionPtr(), std::move(Ref));
    }
    std::shared_ptr<TWordRows> Rows() const
    {
        // Rows and Columns share this table, so their counts and shadings act on the same object.
        Session();
        return std::make_shared<TWordRows>(SessionPtr(), FTable);
    }
    std::shared_ptr<TWordColumns> Columns() const
    {
        Session();
        return std::make_shared<TWordColumns>(SessionPtr(), FTable);
    }

private:
    TDocumentPtr FDocument;
    TWordTablePtr FTable;
};

class TWordTables : public TWordObject {
public:
    TWordTables(TSessionPtr Session, TDocumentPtr Document)
        : TWordObject(TablesClass(), std::move(Session)), FDocument(std::move(Document))
    {
    }
    Integer Count() const
    {
        Session();
        return FDocument->TableCount();
    }
    std::shared_ptr<TWordTableObject> Item(Integer Index) const
    {
        Session();
        CheckIndex(Index, FDocument->TableCount());
        // Tables are numbered by their order among the body's tables; the index was just checked,
        // so Table finds one.
        return std::make_shared<TWordTableObject>(SessionPtr(), FDocument, FDocument->Table(Index));
    }
    std::shared_ptr<TWordTableObject> Add(std::shared_ptr<TWordRange> Range, Integer NumRows, Integer NumColumns);

private:
    TDocumentPtr FDocument;
};

// --- Paragraphs and documents ---

class TWordParagraph : public TWordObject {
public:
    // The paragraph is held by its number, so after the body changes, the same object may stand
    // for another paragraph.
    TWordParagraph(TSessionPtr Session, TDocumentPtr Document, Integer Number)
        : TWordObject(ParagraphClass(), std::move(Session)), FDocument(std::move(Document)), FNumber(Number)
    {
    }
    std::shared_ptr<TWordRange> Range() const
    {
        Session();
        // Checked again on each call, since Tables.Add can remove paragraphs after this object was
        // made; the range's offsets are those of this moment.
        CheckIndex(FNumber, FDocument->ParagraphCount());
        TRangeRef Ref;
        Ref.Document = FDocument;
        Ref.Start = FDocument->ParagraphStart(FNumber);
        Ref.End = FDocument->ParagraphEnd(FNumber);
        return std::make_shared<TWordRange>(SessionPtr(), std::move(Ref));
    }

private:
    TDocumentPtr FDocument;
    Integer FNumber;
};

class TWordParagraphs : public TWordObject {
public:
    TWordParagraphs(TSessionPtr Session, TDocumentPtr Document)
        : TWordObject(ParagraphsClass(), std::move(Session)), FDocument(std::move(Document))
    {
    }
    Integer Count() const
    {
        Session();
        return FDocument->ParagraphCount();
    }
    std::shared_ptr<TWordParagraph> Item(Integer Index) const
    {
        Session();
        CheckIndex(Index, FDocument->ParagraphCount());
        return std::make_shared<TWordParagraph>(SessionPtr(), FDocument, Index);
    }
    std::shared_ptr<TWordParagraph> Add()
    {
        Session();
        // The new empty paragraph goes at the end of the body, so its number is the new count.
        FDocument->Body.emplace_back();
        return std::make_shared<TWordParagraph>(SessionPtr(), FDocument, FDocument->ParagraphCount());
    }

private:
    TDocumentPtr FDocument;
};

class TWordDocumentObject : public TWordObject {
public:
    TWordDocumentObject(TSessionPtr Session, TDocumentPtr Document)
        : TWordObject(DocumentClass(), std::move(Session)), FDocument(std::move(Document))
    {
    }
    std::shared_ptr<TWordParagraphs> Paragraphs() const
    {
        Session();
        return std::make_shared<TWordParagraphs>(SessionPtr(), FDocument);
    }
    std::shared_ptr<TWordTables> Tables() const
    {
        Session();
        return std::make_shared<TWordTables>(SessionPtr(), FDocument);
    }
    std::shared_ptr<TWordRange> Range(const Variant& Start, const Variant& End) const
    {
        Session();
        // The end of the last paragraph, used when End is omitted.
        const Integer Length = FDocument->ParagraphEnd(FDocument->ParagraphCount());
        TRangeRef Ref;
        Ref.Document = FDocument;
        // An omitted optional argument arrives as varError, and Start then defaults to 0. End may
        // exceed the length, and a Start beyond it reaches the last paragraph.
        Ref.Start = Start.Deref().VType() == varError ? 0 : Start.AsInteger();
        Ref.End = End.Deref().VType() == varError ? Length : End.AsInteger();
        if (Ref.Start < 0 || Ref.End < Ref.Start)
            throw Exception("Value out of range");
        return std::make_shared<TWordRange>(SessionPtr(), std::move(Ref));
    }
    // Saved as RTF whatever the name; FileFormat may only ask for the document format (0) or
    // RTF (6).
    void SaveAs(const String& FileName, const Variant& FileFormat, const Variant&, const Variant&, const Variant&)
    {
        Session();
        // An omitted FileFormat is allowed; the other three arguments are accepted and ignored.
        if (FileFormat.Deref().VType() != varError && FileFormat.AsInteger() != 0 && FileFormat.AsInteger() != 6)
            throw Exception("This file format is not available");
        SaveWordDocument(*FDocument, FileName);
    }

private:
    TDocumentPtr FDocument;
};

std::shared_ptr<TWordTableObject> TWordTables::Add(std::shared_ptr<TWordRange> Range, Integer NumRows, Integer NumColumns)
{
    Session();
    if (!Range)
        throw Exception("The range is missing");
    // The message names the limit of whichever count is wrong, rows being checked first.
    if (NumRows < 1 || NumRows > MaxTableRows || NumColumns < 1 || NumColumns > MaxTableCols)
        throw Exception("The number must be between 1 and " + IntToStr(NumRows < 1 || NumRows > MaxTableRows ? MaxTableRows : MaxTableCols) + ".");
    // Only the range's Start and End are used, applied to this collection's document; a cell's
    // range carries 0 and 0, which targets the first block of the body.
    auto Table = FDocument->AddTable(Range->Start(), Range->End(), NumRows, NumColumns);
    return std::make_shared<TWordTableObject>(SessionPtr(), FDocument, Table);
}

class TWordDocuments : public TWordObject {
public:
    explicit TWordDocuments(TSessionPtr Session) : TWordObject(DocumentsClass(), std::move(Session)) {}
    // Session() makes the quit check here, and Item relies on it through Count.
    Integer Count() const { return static_cast<Integer>(Session().Documents.size()); }
    std::shared_ptr<TWordDocumentObject> Item(Integer Index) const
    {
        CheckIndex(Index, Count());
        // The document object shares the session's document, so a change made through it shows
        // through every other object of that document.
        return std::make_shared<TWordDocumentObject>(SessionPtr(), Session().Documents[Index - 1]);
    }
    std::shared_ptr<TWordDocumentObject> Add()
    {
        // A new document with one empty paragraph; it is added only after Session() passes its
        // check.
        auto Document = std::make_shared<TWordDocument>();
        Session().Documents.push_back(Document);
        return std::make_shared<TWordDocumentObject>(SessionPtr(), Document);
    }
    std::shared_ptr<TWordDocumentObject> Open(const String& FileName)
    {
        // If LoadWordDocument throws, no document is added to the session.
        auto Document = std::make_shared<TWordDocument>(LoadWordDocument(FileName));
        Session().Documents.push_back(Document);
        return std::make_shared<TWordDocumentObject>(SessionPtr(), Document);
    }
};

class TWordApplication : public TWordObject {
public:
    // Each application object starts a session of its own; objects from two application objects
    // share nothing.
    TWordApplication() : TWordObject(WordApplicationClass(), std::make_shared<TWordSession>()) {}
    // Visible and DisplayAlerts are only stored in the session.
    bool Visible() const { return Session().Visible; }
    void SetVisible(bool Value) { Session().Visible = Value; }
    Integer DisplayAlerts() const { return Session().DisplayAlerts; }
    void SetDisplayAlerts(Integer Value) { Session().DisplayAlerts = Value; }
    std::shared_ptr<TWordDocuments> Documents() const
    {
        Session();
        return std::make_shared<TWordDocuments>(SessionPtr());
    }
    std::shared_ptr<TWordRange> Selection() const
    {
        const TWordSession& S = Session();
        // The selection holds a document only after a Cell.Select.
        if (!S.Selection.Document)
            throw Exception("There is no selection: no document is open");
        return std::make_shared<TWordRange>(SessionPtr(), S.Selection);
    }
    // Closes every document without saving it.
    void Quit()
    {
        // Documents and the selection are dropped from the session. Objects still holding a
        // document keep it alive, but every member of theirs now throws.
        Session().Documents.clear();
        Session().Selection = TRangeRef();
        Session().HasQuit = true;
    }
};

// --- The classes ---

const TAutoClass& FontClass()
{
    // Name is the font's only member, a read-write property.
    static const TAutoClass Class = TAutoClass("Word.Font").Property("Name", 1, &TWordFont::Name, &TWordFont::SetName);
    return Class;
}

const TAutoClass& RangeClass()
{
    // Text has DISPID_VALUE and so is the range's default member; the argument names given to
    // methods serve calls with named arguments.
    static const TAutoClass Class = TAutoClass("Word.Range")
                                        .ReadOnlyProperty("Start", 1, &TWordRange::Start)
                                        .ReadOnlyProperty("End", 2, &TWordRange::End)
                                        .ReadOnlyProperty("Text", DISPID_VALUE, &TWordRange::Text)
                                        .Method("InsertAfter", 3, &TWordRange::InsertAfter, {"Text"})
                                        .Property("Bold", 4, &TWordRange::Bold, &TWordRange::SetBold)
                                        .ReadOnlyProperty("Font", 5, &TWordRange::Font);
    return Class;
}

const TAutoClass& CellClass()
{
    static const TAutoClass Class = TAutoClass("Word.Cell")
                                        .ReadOnlyProperty("Range", 1, &TWordCell::Range)
                                        .Method("Select", 2, &TWordCell::Select);
    return Class;
}

const TAutoClass& ShadingClass()
{
    static const TAutoClass Class =
        TAutoClass("Word.Shading")
            .Property("BackgroundPatternColorIndex", 1, &TWordShading::BackgroundPatternColorIndex,
                      &TWordShading::SetBackgroundPatternColorIndex);
    return Class;
}

const TAutoClass& RowClass()
{
    static const TAutoClass Class = TAutoClass("Word.Row").ReadOnlyProperty("Shading", 1, &TWordRow::Shading);
    return Class;
}

const TAutoClass& RowsClass()
{
    // Item with DISPID_VALUE lets a collection be indexed directly, as in Rows(1).
    static const TAutoClass Class = TAutoClass("Word.Rows")
                                        .ReadOnlyProperty("Count", 1, &TWordRows::Count)
                                        .Method("Item", DISPID_VALUE, &TWordRows::Item, {"Index"});
    return Class;
}

const TAutoClass& ColumnsClass()
{
    static const TAutoClass Class = TAutoClass("Word.Columns").ReadOnlyProperty("Count", 1, &TWordColumns::Count);
    return Class;
}

const TAutoClass& TableClass()
{
    static const TAutoClass Class = TAutoClass("Word.Table")
                                        .Method("Cell", 1, &TWordTableObject::Cell, {"Row", "Column"})
                                        .ReadOnlyProperty("Rows", 2, &TWordTableObject::Rows)
                                        .ReadOnlyProperty("Columns", 3, &TWordTableObject::Columns);
    return Class;
}

const TAutoClass& TablesClass()
{
    static const TAutoClass Class = TAutoClass("Word.Tables")
                                        .ReadOnlyProperty("Count", 1, &TWordTables::Count)
                                        .Method("Item", DISPID_VALUE, &TWordTables::Item, {"Index"})
                                        .Method("Add", 2, &TWordTables::Add, {"Range", "NumRows", "NumColumns"});
    return Class;
}

const TAutoClass& ParagraphClass()
{
    static const TAutoClass Class = TAutoClass("Word.Paragraph").ReadOnlyProperty("Range", 1, &TWordParagraph::Range);
    return Class;
}

const TAutoClass& ParagraphsClass()
{
    static const TAutoClass Class = TAutoClass("Word.Paragraphs")
                                        .ReadOnlyProperty("Count", 1, &TWordParagraphs::Count)
                                        .Method("Item", DISPID_VALUE, &TWordParagraphs::Item, {"Index"})
                                        .Method("Add", 2, &TWordParagraphs::Add);
    return Class;
}

const TAutoClass& DocumentClass()
{
    static const TAutoClass Class =
        TAutoClass("Word.Document")
            .ReadOnlyProperty("Paragraphs", 1, &TWordDocumentObject::Paragraphs)
            .ReadOnlyProperty("Tables", 2, &TWordDocumentObject::Tables)
            .Method("Range", 3, &TWordDocumentObject::Range, {"Start", "End"})
            .Method("SaveAs", 4, &TWordDocumentObject::SaveAs,
                    {"FileName", "FileFormat", "LockComments", "Password", "AddToRecentFiles"});
    return Class;
}

const TAutoClass& DocumentsClass()
{
    static const TAutoClass Class = TAutoClass("Word.Documents")
                                        .ReadOnlyProperty("Count", 1, &TWordDocuments::Count)
                                        .Method("Item", DISPID_VALUE, &TWordDocuments::Item, {"Index"})
                                        .Method("Add", 2, &TWordDocuments::Add)
                                        .Method("Open", 3, &TWordDocuments::Open, {"FileName"});
    return Class;
}

} // namespace

const TAutoClass& WordApplicationClass()
{
    // The ProgID, class id and description describe the application class for registration, next
    // to its members.
    static const TAutoClass Class =
        TAutoClass(WordApplicationProgID)
            .ClassID("{7C1E0B52-3A64-4F0B-8D21-5B6E7A8C9D01}")
            .Description("Word processor stand-in")
            .Property("Visible", 1, &TWordApplication::Visible, &TWordApplication::SetVisible)
            .Property("DisplayAlerts", 2, &TWordApplication::DisplayAlerts, &TWordApplication::SetDisplayAlerts)
            .ReadOnlyProperty("Documents", 3, &TWordApplication::Documents)
            .ReadOnlyProperty("Selection", 4, &TWordApplication::Selection)
            .Method("Quit", 5, &TWordApplication::Quit);
    return Class;
}

std::shared_ptr<TAutoObjectFactory> WordApplicationFactory()
{
    return TAutoObjectFactory::Of<TWordApplication>(WordApplicationClass());
}

void RegisterWordApplication()
{
    // Registers the application class as an in-process server through its factory.
    RegisterInprocServer(WordApplicationFactory());
}
