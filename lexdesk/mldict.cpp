#include "mldict.h"

#include "vcl/Heap.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstring>

VCL_IMPLEMENT_CLASS(TDictionary);

void TDictionary::DeclareProperties(TClassInfo&) {}

namespace {

bool IsHighSurrogate(char16_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }
bool IsSurrogate(char16_t Unit) { return Unit >= 0xD800 && Unit <= 0xDFFF; }

bool MapsBack(const WideString& Units)
{
    return Utf8ToUtf16(Utf16ToUtf8(Units)) == Units;
}

// Whether the surrogate at Index has no partner next to it.
bool IsLoneSurrogate(const WideString& Units, std::size_t Index)
{
    const char16_t Unit = Units[Index];
    if (IsHighSurrogate(Unit))
        return Index + 1 >= Units.size() || !IsLowSurrogate(Units[Index + 1]);
    if (IsLowSurrogate(Unit))
        return Index == 0 || !IsHighSurrogate(Units[Index - 1]);
    return false;
}

// The framework's conversion keeps most lone surrogates (as escapes of single bytes or as their
// three-byte form), but a run of them whose bytes spell a real character would come back as that
// character. Such a run becomes '?', so that what the program holds saves back as it reads.
void ReplaceSurrogatesThatDoNotMapBack(WideString& Units)
{
    std::size_t I = 0;
    while (I < Units.size()) {
        if (!IsSurrogate(Units[I]) || !IsLoneSurrogate(Units, I)) {
            ++I;
            continue;
        }
        std::size_t End = I;
        while (End < Units.size() && IsSurrogate(Units[End]) && IsLoneSurrogate(Units, End))
            ++End;
        if (!MapsBack(Units.substr(I, End - I)))
            for (std::size_t K = I; K < End; ++K)
                Units[K] = u'?';
        I = End;
    }
    if (MapsBack(Units))
        return;
    for (std::size_t K = 0; K < Units.size(); ++K)
        if (IsSurrogate(Units[K]) && IsLoneSurrogate(Units, K))
            Units[K] = u'?';
}

[[noreturn]] void ReadError()
{
    throw EReadError("Stream read error");
}

// Reads the file's structure from a stream, in blocks; every count and length is checked against
// what is left before it is used, so no count or length from the file is trusted.
class TDictionaryReader {
public:
    explicit TDictionaryReader(TStream& Stream)
        : FStream(&Stream), FLeft(static_cast<std::size_t>(Stream.Size() - Stream.Position())), FBuffer(BlockSize)
    {
        FData = FBuffer.data();
    }

    std::size_t Left() const { return FLeft; }

    Integer ReadInteger()
    {
        if (FLeft < 4)
            ReadError();
        Need(4);
        std::uint32_t Value = std::uint32_t(FData[0]) | std::uint32_t(FData[1]) << 8 |
                              std::uint32_t(FData[2]) << 16 | std::uint32_t(FData[3]) << 24;
        Skip(4);
        return static_cast<Integer>(Value);
    }

    String ReadText()
    {
        const std::size_t Length = TextLength();
        Need(Length);
        String Text = DictionaryTextFromUtf16(FData, Length);
        Skip(Length);
        return Text;
    }

    void SkipText() { Skip(TextLength()); }

private:
    static constexpr std::size_t BlockSize = 1 << 16;

    std::size_t TextLength()
    {
        const auto Length = static_cast<std::uint32_t>(ReadInteger());
        if (Length > FLeft)
            ReadError();
        return Length;
    }
    // Makes Count bytes of what is left available at FData, reading the next block of the file.
    void Need(std::size_t Count)
    {
        if (FAvailable >= Count)
            return;
        std::memmove(FBuffer.data(), FData, FAvailable);
        FBuffer.resize(std::max(FBuffer.size(), Count));
        const std::size_t Wanted = std::min(FBuffer.size(), FLeft) - FAvailable;
        FStream->ReadBuffer(FBuffer.data() + FAvailable, static_cast<Int64>(Wanted));
        FData = FBuffer.data();
        FAvailable += Wanted;
    }
    void Skip(std::size_t Count)
    {
        if (Count <= FAvailable) {
            FData += Count;
            FAvailable -= Count;
        } else {
            FStream->Seek(static_cast<Int64>(Count - FAvailable), soFromCurrent);
            FAvailable = 0;
        }
        FLeft -= Count;
    }

    TStream* FStream;
    const Byte* FData = nullptr;
    std::size_t FAvailable = 0;
    std::size_t FLeft = 0;
    std::vector<Byte> FBuffer;
};

// Walks the file after its first integer: the language count, the names, the item count and the
// texts row by row, handing each name and text to Visitor (Languages(N), Language(Reader),
// Items(M), Item(Reader, Lang)), which reads or skips it. A count of 0 or below reads nothing,
// and then nothing may follow.
template <class TVisitor>
void WalkDictionary(TDictionaryReader& Reader, TVisitor& Visitor)
{
    Reader.ReadInteger(); // the offset of the item count: the reader finds it by reading the names
    const Integer LangCount = Reader.ReadInteger();
    if (LangCount > 0 && static_cast<std::size_t>(LangCount) > Reader.Left() / 4)
        ReadError();
    Visitor.Languages(std::max(LangCount, 0));
    for (Integer I = 0; I < LangCount; ++I)
        Visitor.Language(Reader);
    const Integer ItemCount = Reader.ReadInteger();
    if (ItemCount <= 0 || LangCount <= 0) {
        // A dictionary without texts ends here. Bytes after it mean a file of another kind whose
        // first bytes happen to read as counts (a negative one reads nothing): it is refused like
        // any other file that is no dictionary, so that a save never replaces it.
        if (Reader.Left() > 0)
            ReadError();
        return;
    }
    if (static_cast<std::uint64_t>(ItemCount) * static_cast<std::uint64_t>(LangCount) * 4 > Reader.Left())
        ReadError();
    Visitor.Items(ItemCount);
    for (Integer Row = 0; Row < ItemCount; ++Row)
        for (Integer Lang = 0; Lang < LangCount; ++Lang)
            Visitor.Item(Reader, Lang);
}

// Passes over every text: what a file must hold to be taken for a dictionary.
struct TStructureCheck {
    static constexpr bool KeepsTexts() { return false; }
    void Languages(Integer) {}
    void Language(TDictionaryReader& Reader) { Reader.SkipText(); }
    void Items(Integer) {}
    void Item(TDictionaryReader& Reader, Integer) { Reader.SkipText(); }
};

void AppendInteger(String& Out, Integer Value)
{
    const auto U = static_cast<std::uint32_t>(Value);
    const char Bytes[4] = {static_cast<char>(U & 0xFF), static_cast<char>((U >> 8) & 0xFF),
                           static_cast<char>((U >> 16) & 0xFF), static_cast<char>((U >> 24) & 0xFF)};
    Out.append(Bytes, 4);
}

TStringList* NewList()
{
    return new TStringList;
}

} // namespace

namespace {

// Texts without surrogates (nearly all) go from the file's bytes to UTF-8 in one pass, without a
// UTF-16 copy in between.
bool HasSurrogates(const Byte* Bytes, std::size_t Units)
{
    for (std::size_t I = 0; I < Units; ++I)
        if ((Bytes[2 * I + 1] & 0xF8) == 0xD8)
            return true;
    return false;
}

String Utf8FromPlainUtf16(const Byte* Bytes, std::size_t Units)
{
    std::size_t Length = 0;
    for (std::size_t I = 0; I < Units; ++I) {
        const unsigned Unit = Bytes[2 * I] | Bytes[2 * I + 1] << 8;
        Length += Unit < 0x80 ? 1 : Unit < 0x800 ? 2 : 3;
    }
    String Out(Length, '\0');
    char* P = Out.data();
    for (std::size_t I = 0; I < Units; ++I) {
        const unsigned Unit = Bytes[2 * I] | Bytes[2 * I + 1] << 8;
        if (Unit < 0x80) {
            *P++ = static_cast<char>(Unit);
        } else if (Unit < 0x800) {
            *P++ = static_cast<char>(0xC0 | Unit >> 6);
            *P++ = static_cast<char>(0x80 | (Unit & 0x3F));
        } else {
            *P++ = static_cast<char>(0xE0 | Unit >> 12);
            *P++ = static_cast<char>(0x80 | ((Unit >> 6) & 0x3F));
            *P++ = static_cast<char>(0x80 | (Unit & 0x3F));
        }
    }
    return Out;
}

} // namespace

String DictionaryTextFromUtf16(const Byte* Bytes, std::size_t ByteCount)
{
    if (!HasSurrogates(Bytes, ByteCount / 2))
        return Utf8FromPlainUtf16(Bytes, ByteCount / 2);
    WideString Units(ByteCount / 2, u'\0');
    for (std::size_t I = 0; I < Units.size(); ++I)
        Units[I] = static_cast<char16_t>(Bytes[2 * I] | Bytes[2 * I + 1] << 8);
    ReplaceSurrogatesThatDoNotMapBack(Units);
    return Utf16ToUtf8(Units);
}

namespace {

// The UTF-16 units of a text of well-formed UTF-8 characters of the Basic Multilingual Plane
// (ASCII, two and three bytes, no encoded surrogate); 0 for any other text, which the
// framework's conversion handles.
std::size_t PlainUtf16Units(std::string_view Text)
{
    std::size_t Units = 0;
    for (std::size_t I = 0; I < Text.size(); ++Units) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        auto Follows = [&](std::size_t K) {
            return I + K < Text.size() && (static_cast<unsigned char>(Text[I + K]) & 0xC0) == 0x80;
        };
        if (Lead < 0x80) {
            I += 1;
        } else if (Lead >= 0xC2 && Lead < 0xE0 && Follows(1)) {
            I += 2;
        } else if (Lead >= 0xE0 && Lead < 0xF0 && Follows(1) && Follows(2)) {
            const auto Second = static_cast<unsigned char>(Text[I + 1]);
            if ((Lead == 0xE0 && Second < 0xA0) || (Lead == 0xED && Second >= 0xA0))
                return 0; // an overlong form or a surrogate
            I += 3;
        } else {
            return 0;
        }
    }
    return Units;
}

} // namespace

// Texts of plain UTF-8 (nearly all) go to UTF-16LE without a UTF-16 copy in between.
void AppendDictionaryText(String& Out, std::string_view Text)
{
    if (const std::size_t Units = PlainUtf16Units(Text); Units > 0 || Text.empty()) {
        AppendInteger(Out, static_cast<Integer>(2 * Units));
        const std::size_t Start = Out.size();
        Out.resize(Start + 2 * Units);
        char* P = Out.data() + Start;
        for (std::size_t I = 0; I < Text.size();) {
            const auto Lead = static_cast<unsigned char>(Text[I]);
            unsigned Unit = Lead;
            if (Lead >= 0xE0) {
                Unit = (Lead & 0x0F) << 12 | (Text[I + 1] & 0x3F) << 6 | (Text[I + 2] & 0x3F);
                I += 3;
            } else if (Lead >= 0x80) {
                Unit = (Lead & 0x1F) << 6 | (Text[I + 1] & 0x3F);
                I += 2;
            } else {
                I += 1;
            }
            *P++ = static_cast<char>(Unit & 0xFF);
            *P++ = static_cast<char>(Unit >> 8);
        }
        return;
    }
    const WideString Units = Utf8ToUtf16(String(Text));
    AppendInteger(Out, static_cast<Integer>(2 * Units.size()));
    const std::size_t Start = Out.size();
    Out.resize(Start + 2 * Units.size());
    for (std::size_t I = 0; I < Units.size(); ++I) {
        Out[Start + 2 * I] = static_cast<char>(Units[I] & 0xFF);
        Out[Start + 2 * I + 1] = static_cast<char>(Units[I] >> 8);
    }
}

namespace {

// What the texts of a file take in memory, about, for each byte of the file (UTF-16 in the file,
// UTF-8 in memory, and each text's own string and block).
constexpr std::uint64_t HeldBytesPerFileByte = 2;

// Walks the file at Path, when it exists and is not empty, in blocks with Visitor. A visitor that
// keeps the texts (KeepsTexts) has the heap readied for them first.
template <class TVisitor>
void WalkFile(const String& Path, TVisitor& Visitor)
{
    if (!FileExists(Path))
        return;
    TFileStream Stream(Path, fmOpenRead | fmShareDenyWrite);
    if (Stream.Size() == 0)
        return;
    if constexpr (TVisitor::KeepsTexts())
        ReserveHeapFor(static_cast<std::uint64_t>(Stream.Size()) * HeldBytesPerFileByte);
    TDictionaryReader Reader(Stream);
    WalkDictionary(Reader, Visitor);
}

} // namespace

TDictionary::TDictionary(const String& DicPath) : FLanguages(NewList()), FDicPath(DicPath)
{
    struct TFill {
        static constexpr bool KeepsTexts() { return true; }
        TDictionary& Dictionary;
        void Languages(Integer Count)
        {
            for (Integer I = 0; I < Count; ++I)
                Dictionary.FItems.emplace_back(NewList());
        }
        void Language(TDictionaryReader& R) { Dictionary.FLanguages->Add(R.ReadText()); }
        // The count is within what the file can hold (checked), so the room is too.
        void Items(Integer Count)
        {
            for (auto& List : Dictionary.FItems)
                List->SetCapacity(Count);
        }
        void Item(TDictionaryReader& R, Integer Lang) { Dictionary.FItems[Lang]->Add(R.ReadText()); }
    } Fill{*this};
    WalkFile(DicPath, Fill);
}

TStringGrid::TCellRows TDictionary::ReadCells(const String& DicPath)
{
    // Each item's row gets the room of its texts before they are read into it.
    struct TFill {
        static constexpr bool KeepsTexts() { return true; }
        TStringGrid::TCellRows& Rows;
        std::size_t LangCount = 0;
        std::size_t Row = 0;
        void Languages(Integer Count)
        {
            LangCount = static_cast<std::size_t>(Count);
            if (Count > 0) {
                Rows.resize(1);
                Rows[0].reserve(LangCount);
            }
        }
        void Language(TDictionaryReader& R) { Rows[0].push_back({R.ReadText()}); }
        void Items(Integer Count) { Rows.resize(static_cast<std::size_t>(Count) + 1); }
        void Item(TDictionaryReader& R, Integer Lang)
        {
            if (Lang == 0)
                Rows[++Row].reserve(LangCount);
            Rows[Row].push_back({R.ReadText()});
        }
    };
    TStringGrid::TCellRows Rows;
    TFill Fill{Rows};
    WalkFile(DicPath, Fill);
    return Rows;
}

TDictionary::~TDictionary() = default;

TDictionary::TDictionary(const String& DicPath, TForSave) : FLanguages(NewList()), FDicPath(DicPath) {}

// The texts are passed over: a save needs to know only that it may replace the file.
TDictionary* TDictionary::CreateForSave(const String& DicPath)
{
    CheckReplaceable(DicPath);
    return new TDictionary(DicPath, TForSave{});
}

void TDictionary::CheckReplaceable(const String& DicPath)
{
    TStructureCheck Check;
    WalkFile(DicPath, Check);
}

Integer TDictionary::ItemCount() const
{
    return FItems.empty() ? 0 : FItems[0]->Count();
}

TStringList* TDictionary::ItemList(Integer LangIndex) const
{
    if (LangIndex < 0 || LangIndex >= static_cast<Integer>(FItems.size()))
        ListIndexError(LangIndex);
    return FItems[LangIndex].get();
}

WideString TDictionary::GetItem(Integer LangIndex, Integer ItemIndex) const
{
    return Utf8ToUtf16(ItemList(LangIndex)->Strings(ItemIndex));
}

void TDictionary::AddLang(const WideString& Name)
{
    const String Text = Utf16ToUtf8(Name);
    if (IndexOfText(FLanguages.get(), Text) >= 0)
        return;
    FLanguages->Add(Text);
    std::unique_ptr<TStringList, TFreeDeleter> Items(NewList());
    if (!FItems.empty())
        for (Integer I = FItems.back()->Count(); I > 0; --I)
            Items->Add(String());
    FItems.push_back(std::move(Items));
}

void TDictionary::ClearItems()
{
    for (auto& List : FItems)
        List->Clear();
}

void TDictionary::ClearLanguages()
{
    FLanguages->Clear();
    FItems.clear();
}

Integer TDictionary::IndexOfText(const TStrings* List, const String& Text)
{
    const String Upper = AnsiUpperCase(Text);
    for (Integer I = 0; I < List->Count(); ++I)
        if (AnsiUpperCase(List->Strings(I)) == Upper)
            return I;
    return -1;
}

void TDictionary::SaveToFile() const
{
    WriteFile(FDicPath, LangCount(), ItemCount(), [this](Integer Lang, Integer Row) -> std::string_view {
        if (Row < 0)
            return FLanguages->LineAt(Lang);
        const TStringList* List = Lang < static_cast<Integer>(FItems.size()) ? FItems[Lang].get() : nullptr;
        return List && Row < List->Count() ? std::string_view(List->LineAt(Row)) : std::string_view();
    });
}

// The file goes to the writer in pieces of about PieceSize bytes, made one after the other in a
// buffer that each piece reuses, so that a large dictionary is never held twice in memory.
void TDictionary::WriteFile(const String& DicPath, Integer LangCount, Integer ItemCount, const TTextOf& TextOf)
{
    constexpr std::size_t PieceSize = 1 << 16;
    String Piece;
    Piece.reserve(PieceSize + PieceSize / 4);
    Integer Row = -1; // the names come first
    WriteFileAtomically(DicPath, [&](std::string_view& Out) {
        Piece.clear();
        if (Row < 0) {
            AppendInteger(Piece, 0);
            AppendInteger(Piece, LangCount);
            for (Integer I = 0; I < LangCount; ++I)
                AppendDictionaryText(Piece, TextOf(I, -1));
            String Offset;
            AppendInteger(Offset, static_cast<Integer>(Piece.size()));
            std::memcpy(Piece.data(), Offset.data(), 4);
            AppendInteger(Piece, ItemCount);
            Row = 0;
        }
        for (; Row < ItemCount && Piece.size() < PieceSize; ++Row)
            for (Integer Lang = 0; Lang < LangCount; ++Lang)
                AppendDictionaryText(Piece, TextOf(Lang, Row));
        Out = Piece;
        return !Piece.empty();
    });
}
