/*
 * Keeps the registry as a tree of TRegKeyNode under six fixed roots and saves it as line-based
 * text. Every query and change takes FMutex and calls Refresh, which for the file store reloads
 * the file when it has changed. Changes are checked against that tree first and then handed to
 * Commit as an edit function that returns Changed, Unchanged or Refused. The memory store's Commit
 * just runs the edit. The file store's Commit locks a ".lock" file, reloads the tree, runs the
 * edit and, on Changed, rewrites the whole file through FormatRegistryText; TRegistryTextReader
 * parses it back. RegistryStore holds the process-wide current store, created as a file store on
 * first use.
 */
#include "vcl/RegistryStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TRootName {
    HKEY Root;
    const char* Name;
};
// Supplies both the roots every tree starts with and the names that head [key] lines. RootKeyName
// and the reader map between HKEY and name through it.
constexpr std::array<TRootName, 6> RootNames{{
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
    {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
}};

// The form in which names are compared.
String Fold(const String& Name)
{
    // "Software" and "SOFTWARE" fold to the same text, so they name one key. The folded text is
    // also the order of the SubKeys map.
    return AnsiUpperCase(Name);
}

TRegPath FoldPath(const TRegPath& Path)
{
    TRegPath Folded;
    Folded.reserve(Path.size());
    for (const String& Name : Path)
        Folded.push_back(Fold(Name));
    return Folded;
}

bool IsControl(unsigned char C)
{
    // The C0 control bytes and DEL.
    return C < 0x20 || C == 0x7F;
}

// Key names go into the file unescaped, so they must not be able to break its lines.
bool IsValidKeyName(const String& Name)
{
    // An empty name would put "\\" into a header, which the reader rejects as an empty key name. A
    // '\' inside a name would split into two names on reading.
    if (Name.empty())
        return false;
    for (unsigned char C : Name)
        if (IsControl(C) || C == '\\')
            return false;
    return true;
}

bool IsValidKeyPath(const TRegPath& Path)
{
    for (const String& Name : Path)
        if (!IsValidKeyName(Name))
            return false;
    return true;
}

bool StartsWith(const TRegPath& Path, const TRegPath& Prefix)
{
    // Compares folded names element by element, and an empty Prefix matches every path. IsReadOnly
    // and HasReadOnlyKeyBelow call it with the arguments swapped.
    return Prefix.size() <= Path.size() && std::equal(Prefix.begin(), Prefix.end(), Path.begin());
}

} // namespace

// --- The tree ---

struct TRegKeyNode {
    struct TNamedValue {
        String Name;
        String Folded;
        TRegValue Value;
    };

    // Keeps the spelling from when the key was created, while the map key is the folded form.
    String Name;
    // By upper-cased name, which is also the order in which they are listed.
    std::map<String, std::unique_ptr<TRegKeyNode>> SubKeys;
    // In creation order.
    std::vector<TNamedValue> Values;

    TRegKeyNode* FindSubKey(const String& KeyName) const
    {
        auto It = SubKeys.find(Fold(KeyName));
        return It == SubKeys.end() ? nullptr : It->second.get();
    }
    // The sub-key of that name, created when missing (Created tells).
    TRegKeyNode* SubKey(const String& KeyName, bool& Created)
    {
        // operator[] inserts an empty slot under the folded name, so a later spelling in another
        // case reuses the first key and keeps its name. Created is only ever set to true, so one
        // flag passed down a path tells whether any level was created.
        auto& Slot = SubKeys[Fold(KeyName)];
        if (!Slot) {
            Slot = std::make_unique<TRegKeyNode>();
            Slot->Name = KeyName;
            Created = true;
        }
        return Slot.get();
    }
    TNamedValue* FindValue(const String& ValueName)
    {
        String Folded = Fold(ValueName);
        for (TNamedValue& V : Values)
            if (V.Folded == Folded)
                return &V;
        return nullptr;
    }
    // False when the value had that type and data already.
    bool SetValue(const String& ValueName, const TRegValue& Value)
    {
        // An existing value keeps its name spelling and its place in creation order.
        if (TNamedValue* Existing = FindValue(ValueName)) {
            // Returning false here lets an edit report Unchanged, so the file is not rewritten.
            if (Existing->Value == Value)
                return false;
            Existing->Value = Value;
            return true;
        }
        Values.push_back({ValueName, Fold(ValueName), Value});
        return true;
    }
    bool DeleteValue(const String& ValueName)
    {
        String Folded = Fold(ValueName);
        for (auto It = Values.begin(); It != Values.end(); ++It)
            if (It->Folded == Folded) {
                // Folded names are unique within Values because SetValue replaces an existing
                // value, so the first match is the only one.
                Values.erase(It);
                return true;
            }
        return false;
    }
};

struct TRegTree {
    std::map<HKEY, TRegKeyNode> Roots;

    TRegTree()
    {
        // Every tree starts with all roots present and empty, so FindRoot fails only for an HKEY
        // outside RootNames.
        for (const TRootName& R : RootNames)
            Roots[R.Root].Name = R.Name;
    }
    TRegKeyNode* FindRoot(HKEY Root)
    {
        auto It = Roots.find(Root);
        return It == Roots.end() ? nullptr : &It->second;
    }
    TRegKeyNode* Find(HKEY Root, const TRegPath& Path)
    {
        TRegKeyNode* Key = FindRoot(Root);
        // Stops at the first missing name and returns nullptr; an empty Path yields the root node
        // itself.
        for (auto Name = Path.begin(); Key && Name != Path.end(); ++Name)
            Key = Key->FindSubKey(*Name);
        return Key;
    }
};

// --- Paths ---

TRegPath SplitKeyPath(const String& Path)
{
    TRegPath Names;
    size_t Start = 0;
    // The `<=` bound lets the part after the last '\' be taken, and empty parts are skipped. For
    // "A\B": End 1 gives "A", Start 2; End npos becomes 3, giving "B", Start 4 ends the loop.
    // "\A\\B\" also gives A, B.
    while (Start <= Path.size()) {
        size_t End = Path.find('\\', Start);
        if (End == String::npos)
            End = Path.size();
        if (End > Start)
            Names.push_back(Path.substr(Start, End - Start));
        Start = End + 1;
    }
    return Names;
}

String JoinKeyPath(const TRegPath& Path)
{
    // Joins without a leading '\'. For names that SplitKeyPath accepts, splitting the result gives
    // the same path.
    String Joined;
    for (const String& Name : Path) {
        if (!Joined.empty())
            Joined += '\\';
        Joined += Name;
    }
    return Joined;
}

String RootKeyName(HKEY Root)
{
    for (const TRootName& R : RootNames)
        if (R.Root == Root)
            return R.Name;
    // "" for an HKEY outside RootNames.
    return "";
}

// --- The text format ---

namespace {

const char HexDigits[] = "0123456789abcdef";

void AppendHexByte(String& Out, unsigned char Byte)
{
    Out += HexDigits[Byte >> 4];
    Out += HexDigits[Byte & 0x0F];
}

// The length of the valid UTF-8 sequence starting at Index, 0 when there is none.
size_t Utf8SequenceLength(const String& S, size_t Index)
{
    // At yields 0 past the end, which is never a tail byte, so a truncated sequence gives 0.
    auto At = [&](size_t I) -> unsigned { return I < S.size() ? static_cast<unsigned char>(S[I]) : 0; };
    auto IsTail = [&](size_t I, unsigned Low = 0x80, unsigned High = 0xBF) {
        unsigned C = At(I);
        return C >= Low && C <= High;
    };
    unsigned Lead = At(Index);
    // Leads C0 and C1 would only form overlong encodings, so two-byte sequences start at C2.
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return IsTail(Index + 1) ? 2 : 0;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        unsigned Low = Lead == 0xE0 ? 0xA0 : 0x80;
        unsigned High = Lead == 0xED ? 0x9F : 0xBF;
        return IsTail(Index + 1, Low, High) && IsTail(Index + 2) ? 3 : 0;
    }
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        // Nothing overlong (F0 80..8F) and nothing above U+10FFFF (F4 90..).
        unsigned Low = Lead == 0xF0 ? 0x90 : 0x80;
        unsigned High = Lead == 0xF4 ? 0x8F : 0xBF;
        return IsTail(Index + 1, Low, High) && IsTail(Index + 2) && IsTail(Index + 3) ? 4 : 0;
    }
    return 0;
}

// U+0080..U+009F: valid UTF-8, but some editors break lines at them.
bool IsC1Control(const String& S, size_t Index, size_t Length)
{
    // The Length == 2 test guarantees S[Index + 1] exists before it is read.
    return Length == 2 && static_cast<unsigned char>(S[Index]) == 0xC2 && static_cast<unsigned char>(S[Index + 1]) < 0xA0;
}

// Writes S between double quotes so the result stays on one line. Quote and backslash are
// backslashed; newline, carriage return and tab get letter escapes; other control bytes, invalid
// UTF-8 bytes and C1 controls become \x with two hex digits; valid UTF-8 passes through. For
// example, a, quote, b, tab gives "a\"b\t". ReadQuoted reverses each escape.
String QuoteText(const String& S)
{
    String Out = "\"";
    for (size_t I = 0; I < S.size();) {
        unsigned char C = static_cast<unsigned char>(S[I]);
        // ASCII bytes take one position. For other bytes a length of 0 means an invalid sequence,
        // which is escaped below.
        size_t Length = C < 0x80 ? 1 : Utf8SequenceLength(S, I);
        if (C == '"' || C == '\\') {
            Out += '\\';
            Out += static_cast<char>(C);
        } else if (C == '\n')
            Out += "\\n";
        else if (C == '\r')
            Out += "\\r";
        else if (C == '\t')
            Out += "\\t";
        else if (IsControl(C) || Length == 0 || IsC1Control(S, I, Length)) {
            // One byte at a time: the second byte of a C1 control is written on the next round.
            Out += "\\x";
            AppendHexByte(Out, C);
            // Resetting to 1 moves the loop one byte on. A length of 0 from an invalid sequence
            // would otherwise never advance I.
            Length = 1;
        } else
            Out.append(S, I, Length);
        I += Length;
    }
    Out += '"';
    return Out;
}

String FormatData(const TRegValue& Value)
{
    switch (Value.Type) {
    case rdString:
        return "str:" + QuoteText(Value.Data);
    case rdExpandString:
        return "expand:" + QuoteText(Value.Data);
    case rdInteger: {
        String Out = "dword:";
        // Eight hex digits, most significant first: 255 gives dword:000000ff. ReadDword accepts 1
        // to 8 digits.
        for (int Shift = 28; Shift >= 0; Shift -= 4)
            Out += HexDigits[(Value.Number >> Shift) & 0x0F];
        return Out;
    }
    case rdBinary: {
        String Out = "hex:";
        // Lowercase byte pairs separated by commas: bytes 1 and 255 give hex:01,ff, and empty data
        // gives "hex:".
        for (size_t I = 0; I < Value.Data.size(); ++I) {
            if (I > 0)
                Out += ',';
            AppendHexByte(Out, static_cast<unsigned char>(Value.Data[I]));
        }
        return Out;
    }
    case rdUnknown:
        break;
    }
    // rdUnknown falls through to an empty binary value.
    return "hex:";
}

void WriteKeySection(String& Out, const String& Header, const TRegKeyNode& Key)
{
    // The header carries the full path from the root name. Sub-keys follow the values recursively
    // in folded order, so each key's section comes before its sub-keys. A key with no values still
    // gets its header, so empty keys survive a save and a reload.
    Out += "\n[" + Header + "]\n";
    for (const auto& V : Key.Values)
        Out += QuoteText(V.Name) + "=" + FormatData(V.Value) + "\n";
    for (const auto& [Folded, SubKey] : Key.SubKeys)
        WriteKeySection(Out, Header + "\\" + SubKey->Name, *SubKey);
}

String FormatRegistryText(const TRegTree& Tree)
{
    String Out = "; tmllang registry: a [key] line for each key, its values below it\n";
    for (const auto& [Root, RootKey] : Tree.Roots) {
        // A root gets its own section only when it holds values. Its sub-keys' sections carry full
        // paths, from which the reader rebuilds every level.
        if (!RootKey.Values.empty()) {
            Out += "\n[" + RootKey.Name + "]\n";
            for (const auto& V : RootKey.Values)
                Out += QuoteText(V.Name) + "=" + FormatData(V.Value) + "\n";
        }
        for (const auto& [Folded, SubKey] : RootKey.SubKeys)
            WriteKeySection(Out, RootKey.Name + "\\" + SubKey->Name, *SubKey);
    }
    return Out;
}

// Reads the registry text into a tree; a line that does not parse raises ERegistryException
// "Registry file <name>, line <n>: <what is wrong>".
class TRegistryTextReader {
public:
    // Holds references to Text and FileName, so the reader must not outlive them; Load uses it as
    // a temporary.
    TRegistryTextReader(const String& Text, const String& FileName) : FText(Text), FFileName(FileName) {}

    TRegTree Read()
    {
        size_t Start = 0;
        // A byte order mark that an editor may have added.
        if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0)
            Start = 3;
        while (Start < FText.size()) {
            size_t End = FText.find('\n', Start);
            if (End == String::npos)
                End = FText.size();
            // Lines count from 1 and include blank and comment lines, so error messages point at
            // the real line.
            ++FLineNumber;
            ReadLine(TrimLineEnd(FText.substr(Start, End - Start)));
            Start = End + 1;
        }
        // The tree is moved out, so a reader is meant to be read once.
        return std::move(FTree);
    }

private:
    static String TrimLineEnd(String Line)
    {
        // Trailing spaces, tabs and CR are dropped, so CRLF files parse and nothing after a
        // closing quote is lost.
        while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t' || Line.back() == '\r'))
            Line.pop_back();
        return Line;
    }

    [[noreturn]] void Fail(const String& What) const
    {
        throw ERegistryException("Registry file " + FFileName + ", line " + std::to_string(FLineNumber) + ": " + What);
    }

    void ReadLine(const String& Line)
    {
        // Blank lines and ';' or '#' comments are skipped. Leading whitespace is not skipped, so
        // an indented line fails.
        if (Line.empty() || Line[0] == ';' || Line[0] == '#')
            return;
        if (Line[0] == '[')
            ReadKeyLine(Line);
        else if (Line[0] == '"')
            ReadValueLine(Line);
        else
            Fail("expected a [key] line, a \"value\" line or a comment");
    }

    void ReadKeyLine(const String& Line)
    {
        if (Line.size() < 2 || Line.back() != ']')
            Fail("a key line must end with ']'");
        String Inner = Line.substr(1, Line.size() - 2);
        // The root name is matched without case. "[HKEY_CURRENT_USER\Software\X]" selects that
        // root, then creates or reuses Software and X.
        size_t RootEnd = Inner.find('\\');
        String RootName = Inner.substr(0, RootEnd);
        FKey = nullptr;
        for (auto& [Root, RootKey] : FTree.Roots)
            if (SameText(RootKey.Name, RootName))
                FKey = &RootKey;
        if (!FKey)
            Fail("unknown root key '" + RootName + "'");
        while (RootEnd != String::npos) {
            size_t Start = RootEnd + 1;
            RootEnd = Inner.find('\\', Start);
            String Name = Inner.substr(Start, RootEnd == String::npos ? String::npos : RootEnd - Start);
            if (Name.empty())
                Fail("empty key name");
            if (!IsValidKeyName(Name))
                Fail("control character in a key name");
            bool Created = false;
            // An existing key is reused, so two headers for one key merge into a single key. The
            // next value lines attach to the last header's key.
            FKey = FKey->SubKey(Name, Created);
        }
    }

    void ReadValueLine(const String& Line)
    {
        if (!FKey)
            Fail("value before the first [key] line");
        size_t Pos = 0;
        String Name = ReadQuoted(Line, Pos);
        // The '=' must follow the closing quote directly, with no space between them.
        if (Pos >= Line.size() || Line[Pos] != '=')
            Fail("expected '=' after the value name");
        // ++Pos skips the '='. The type is the text up to the next ':'; for "x"=dword:1 it is
        // "dword", with digits "1".
        size_t TypeEnd = Line.find(':', ++Pos);
        if (TypeEnd == String::npos)
            Fail("expected a type and ':' after '='");
        String TypeName = Line.substr(Pos, TypeEnd - Pos);
        Pos = TypeEnd + 1;
        TRegValue Value;
        if (TypeName == "str" || TypeName == "expand") {
            Value.Type = TypeName == "str" ? rdString : rdExpandString;
            Value.Data = ReadQuoted(Line, Pos);
            // After a quoted text only the end of the line may follow.
            if (Pos != Line.size())
                Fail("text after the closing quote");
        } else if (TypeName == "dword") {
            Value.Type = rdInteger;
            Value.Number = ReadDword(Line.substr(Pos));
        } else if (TypeName == "hex") {
            Value.Type = rdBinary;
            Value.Data = ReadHexBytes(Line.substr(Pos));
        } else
            Fail("unknown value type '" + TypeName + "'");
        // Duplicates are detected by folded name, so "A" and "a" in one key fail, including across
        // two headers of the same key.
        if (FKey->FindValue(Name))
            Fail("value " + QuoteText(Name) + " appears twice in this key");
        FKey->SetValue(Name, Value);
    }

    // Reads the quoted text at Pos and leaves Pos behind its closing quote.
    String ReadQuoted(const String& Line, size_t& Pos) const
    {
        if (Pos >= Line.size() || Line[Pos] != '"')
            Fail("expected '\"'");
        String Text;
        for (++Pos; Pos < Line.size(); ++Pos) {
            char C = Line[Pos];
            if (C == '"') {
                ++Pos;
                return Text;
            }
            if (C != '\\') {
                Text += C;
                continue;
            }
            // A backslash at the end of the line leaves the loop and fails as a missing closing
            // quote.
            if (++Pos >= Line.size())
                break;
            switch (Line[Pos]) {
            case '\\': Text += '\\'; break;
            case '"': Text += '"'; break;
            case 'n': Text += '\n'; break;
            case 'r': Text += '\r'; break;
            case 't': Text += '\t'; break;
            case 'x': {
                int High = Pos + 1 < Line.size() ? ValueOfHexDigit(Line[Pos + 1]) : -1;
                int Low = Pos + 2 < Line.size() ? ValueOfHexDigit(Line[Pos + 2]) : -1;
                if (High < 0 || Low < 0)
                    Fail("'\\x' needs two hex digits");
                // "\x7f" yields High 7 and Low 15, giving byte 127.
                Text += static_cast<char>(High * 16 + Low);
                Pos += 2;
                break;
            }
            default:
                Fail(String("unknown escape '\\") + Line[Pos] + "'");
            }
        }
        Fail("missing closing quote");
    }

    Cardinal ReadDword(const String& Digits) const
    {
        // Eight digits at most, matching what FormatData writes.
        if (Digits.empty() || Digits.size() > 8)
            Fail("dword needs 1 to 8 hex digits");
        Cardinal Number = 0;
        for (char C : Digits) {
            int Digit = ValueOfHexDigit(C);
            if (Digit < 0)
                Fail("dword needs 1 to 8 hex digits");
            Number = Number * 16 + static_cast<Cardinal>(Digit);
        }
        return Number;
    }

    String ReadHexBytes(const String& Text) const
    {
        String Bytes;
        // Each byte takes three characters: two digits and a comma. For "01,ff", Pos 0 reads 01
        // with ',' at 2, and Pos 3 reads ff at the end. For "01," the comma is last, so
        // TrailingComma fails. Empty text yields no bytes.
        for (size_t Pos = 0; Pos < Text.size(); Pos += 3) {
            int High = ValueOfHexDigit(Text[Pos]);
            int Low = Pos + 1 < Text.size() ? ValueOfHexDigit(Text[Pos + 1]) : -1;
            bool SeparatorOk = Pos + 2 >= Text.size() || Text[Pos + 2] == ',';
            bool TrailingComma = Pos + 2 == Text.size() - 1;
            if (High < 0 || Low < 0 || !SeparatorOk || TrailingComma)
                Fail("hex needs bytes of two hex digits separated by ','");
            Bytes += static_cast<char>(High * 16 + Low);
        }
        return Bytes;
    }

    const String& FText;
    const String& FFileName;
    Integer FLineNumber = 0;
    TRegTree FTree;
    // Null until the first key line. The pointer stays valid as keys are added, because map
    // elements never move.
    TRegKeyNode* FKey = nullptr;
};

} // namespace

// --- The store ---

TRegistryStore::TRegistryStore() : FTree(std::make_unique<TRegTree>()) {}

TRegistryStore::~TRegistryStore() = default;

bool TRegistryStore::KeyExists(HKEY Root, const TRegPath& Path)
{
    std::lock_guard Guard(FMutex);
    // The reload and the lookup happen under one lock, so threads of this process see a consistent
    // tree.
    Refresh(*FTree);
    return FTree->Find(Root, Path) != nullptr;
}

std::vector<String> TRegistryStore::KeyNames(HKEY Root, const TRegPath& Path)
{
    std::lock_guard Guard(FMutex);
    Refresh(*FTree);
    std::vector<String> Names;
    if (const TRegKeyNode* Key = FTree->Find(Root, Path))
        for (const auto& [Folded, SubKey] : Key->SubKeys)
            Names.push_back(SubKey->Name);
    return Names;
}

std::vector<String> TRegistryStore::ValueNames(HKEY Root, const TRegPath& Path)
{
    std::lock_guard Guard(FMutex);
    Refresh(*FTree);
    std::vector<String> Names;
    if (const TRegKeyNode* Key = FTree->Find(Root, Path))
        for (const auto& V : Key->Values)
            Names.push_back(V.Name);
    return Names;
}

std::optional<TRegValue> TRegistryStore::FindValue(HKEY Root, const TRegPath& Path, const String& Name)
{
    std::lock_guard Guard(FMutex);
    Refresh(*FTree);
    if (TRegKeyNode* Key = FTree->Find(Root, Path))
        if (const auto* V = Key->FindValue(Name))
            return V->Value;
    return std::nullopt;
}

// The changes first look at the current state: a change that is refused or changes nothing needs
// no lock on the file and writes nothing. What another writer does in between is kept by Commit.

bool TRegistryStore::CreateKey(HKEY Root, const TRegPath& Path)
{
    // Invalid names are refused before the lock and the file. An empty path is valid, finds the
    // root and returns true.
    if (!IsValidKeyPath(Path))
        return false;
    std::lock_guard Guard(FMutex);
    Refresh(*FTree);
    // An existing key counts as success even under a read-only key.
    if (FTree->Find(Root, Path))
        return true;
    if (IsReadOnly(Root, Path))
        return false;
    // For the file store the edit runs on a freshly reloaded tree, so the lambda looks everything
    // up again instead of reusing nodes found above.
    return Commit(*FTree, [&](TRegTree& Tree) {
        TRegKeyNode* Key = Tree.FindRoot(Root);
        if (!Key)
            return TEditResult::Refused;
        bool Created = false;
        for (const String& Name : Path)
            Key = Key->SubKey(Name, Created);
        // Unchanged when another writer created the key in between; Commit then returns true.
        return Created ? TEditResult::Changed : TEditResult::Unchanged;
    });
}

bool TRegistryStore::DeleteKey(HKEY Root, const TRegPath& Path)
{
    std::lock_guard Guard(FMutex);
    // An empty path is refused so roots cannot be deleted. A key that is read-only, or has a
    // read-only key below it, is refused too. These checks need no tree, so they run before
    // Refresh.
    if (Path.empty() || IsReadOnly(Root, Path) || HasReadOnlyKeyBelow(Root, Path))
        return false;
    Refresh(*FTree);
    if (!FTree->Find(Root, Path))
        return false;
    return Commit(*FTree, [&](TRegTree& Tree) {
        TRegKeyNode* Parent = Tree.Find(Root, TRegPath(Path.begin(), Path.end() - 1));
        // Erasing the map slot destroys the whole sub-tree through its unique_ptr.
        if (!Parent || Parent->SubKeys.erase(Fold(Path.back())) == 0)
            return TEditResult::Refused;
        return TEditResult::Changed;
    });
}

bool TRegistryStore::SetValue(HKEY Root, const TRegPath& Path, const String& Name, const TRegValue& Value)
{
    std::lock_guard Guard(FMutex);
    if (Value.Type == rdUnknown || IsReadOnly(Root, Path))
        return false;
    Refresh(*FTree);
    TRegKeyNode* Current = FTree->Find(Root, Path);
    if (!Current)
        return false;
    // A value equal to the stored one succeeds without Commit, leaving the file untouched.
    if (const auto* Existing = Current->FindValue(Name); Existing && Existing->Value == Value)
        return true;
    return Commit(*FTree, [&](TRegTree& Tree) {
        TRegKeyNode* Key = Tree.Find(Root, Path);
        if (!Key)
            return TEditResult::Refused;
        return Key->SetValue(Name, Value) ? TEditResult::Changed : TEditResult::Unchanged;
    });
}

bool TRegistryStore::DeleteValue(HKEY Root, const TRegPath& Path, const String& Name)
{
    std::lock_guard Guard(FMutex);
    if (IsReadOnly(Root, Path))
        return false;
    Refresh(*FTree);
    TRegKeyNode* Current = FTree->Find(Root, Path);
    if (!Current || !Current->FindValue(Name))
        return false;
    return Commit(*FTree, [&](TRegTree& Tree) {
        TRegKeyNode* Key = Tree.Find(Root, Path);
        // A value that vanished in between makes the edit Refused, so the call returns false.
        return Key && Key->DeleteValue(Name) ? TEditResult::Changed : TEditResult::Refused;
    });
}

void TRegistryStore::SetReadOnlyKey(HKEY Root, const String& Path)
{
    std::lock_guard Guard(FMutex);
    // The path is stored folded so matches ignore case. The list lives in this store object only,
    // not in the file, and ClearReadOnlyKeys drops all of it.
    FReadOnlyKeys.push_back({Root, FoldPath(SplitKeyPath(Path))});
}

void TRegistryStore::ClearReadOnlyKeys()
{
    std::lock_guard Guard(FMutex);
    FReadOnlyKeys.clear();
}

bool TRegistryStore::IsReadOnly(HKEY Root, const TRegPath& Path) const
{
    // Prefix match: with "Software\Locked" read-only, "SOFTWARE\locked\Sub" is read-only too.
    TRegPath Folded = FoldPath(Path);
    for (const TReadOnlyKey& Key : FReadOnlyKeys)
        if (Key.Root == Root && StartsWith(Folded, Key.FoldedPath))
            return true;
    return false;
}

bool TRegistryStore::HasReadOnlyKeyBelow(HKEY Root, const TRegPath& Path) const
{
    TRegPath Folded = FoldPath(Path);
    // The reverse match: deleting "Software" is refused while "Software\Locked" is read-only.
    for (const TReadOnlyKey& Key : FReadOnlyKeys)
        if (Key.Root == Root && StartsWith(Key.FoldedPath, Folded))
            return true;
    return false;
}

bool TMemoryRegistryStore::Commit(TRegTree& Tree, const TEdit& Edit)
{
    // The edited tree is the store's own. Changed and Unchanged both give true; Refused gives
    // false.
    return Edit(Tree) != TEditResult::Refused;
}

// --- The file store ---

namespace {

String ErrnoText()
{
    return std::strerror(errno);
}

String DirectoryOf(const String& FileName)
{
    size_t Slash = FileName.rfind('/');
    if (Slash == String::npos)
        return ".";
    // "/etc" gives "/", "file" gives ".", and "a/b/c" gives "a/b".
    return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

// mkdir -p: private directories, as configuration directories are.
bool MakeDirectories(const String& Dir)
{
    struct stat St;
    // An existing path succeeds only if it is a directory. The recursion ends at "/" or ".", whose
    // DirectoryOf is themselves.
    if (stat(Dir.c_str(), &St) == 0)
        return S_ISDIR(St.st_mode);
    String Parent = DirectoryOf(Dir);
    if (Parent != Dir && !MakeDirectories(Parent))
        return false;
    // EEXIST covers another process creating the directory between the stat and the mkdir.
    return mkdir(Dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ReadAll(int Fd, String& Bytes)
{
    char Buffer[65536];
    for (;;) {
        ssize_t N = read(Fd, Buffer, sizeof Buffer);
        // A read interrupted by a signal is retried; 0 means end of file.
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0)
            return false;
        if (N == 0)
            return true;
        Bytes.append(Buffer, static_cast<size_t>(N));
    }
}

// Holds an exclusive flock on the lock file while it lives.
class TWriteLock {
public:
    explicit TWriteLock(const String& LockFileName)
    {
        // Once a rename replaces the registry file, a lock on that file would stay on the old one.
        // Writers therefore meet on this separate file instead.
        FFd = open(LockFileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (FFd < 0)
            return;
        int Result;
        do
            Result = flock(FFd, LOCK_EX);
        while (Result != 0 && errno == EINTR);
        // Any failure other than EINTR leaves FFd at -1, so Locked is false and Commit returns
        // false.
        if (Result != 0) {
            close(FFd);
            FFd = -1;
        }
    }
    ~TWriteLock()
    {
        if (FFd >= 0)
            close(FFd); // releases the lock
    }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    bool Locked() const { return FFd >= 0; }

private:
    int FFd = -1;
};

} // namespace

TFileRegistryStore::TFileRegistryStore(String FileName) : FFileName(std::move(FileName)) {}

TFileRegistryStore::~TFileRegistryStore()
{
    if (FHeldFile >= 0)
        close(FHeldFile);
}

void TFileRegistryStore::KeepOpen(int Fd, const TFileIdentity& Identity)
{
    // Keeping the last read file open keeps its inode in use, so the device and inode in FIdentity
    // cannot be reused by another file while the tree is cached.
    if (FHeldFile >= 0)
        close(FHeldFile);
    FHeldFile = Fd;
    FIdentity = Identity;
}

TFileRegistryStore::TFileIdentity TFileRegistryStore::IdentityOf(const struct stat& St)
{
    TFileIdentity Id;
    Id.Device = St.st_dev;
    Id.Inode = St.st_ino;
    Id.Size = St.st_size;
    Id.ModifiedSec = St.st_mtim.tv_sec;
    Id.ModifiedNsec = St.st_mtim.tv_nsec;
    Id.Mode = St.st_mode;
    return Id;
}

void TFileRegistryStore::Refresh(TRegTree& Tree)
{
    struct stat St;
    // A stat failure other than a missing file raises. A missing file reloads once, which sets
    // Missing, and later calls return at once.
    if (stat(FFileName.c_str(), &St) != 0) {
        if (errno != ENOENT)
            throw ERegistryException("Cannot read registry file " + FFileName + ": " + ErrnoText());
        if (FState != TState::Missing)
            Load(Tree);
        return;
    }
    // A parsed, unchanged file keeps the cached tree. A damaged, unchanged file raises its stored
    // message without reparsing. Any other state, or a changed identity, reloads.
    bool Unchanged = FIdentity.SameFile(IdentityOf(St));
    if (FState == TState::Read && Unchanged)
        return;
    if (FState == TState::Damaged && Unchanged)
        throw ERegistryException(FDamage);
    Load(Tree);
}

void TFileRegistryStore::Load(TRegTree& Tree)
{
    int Fd = open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    // The file is gone, so the tree resets to empty roots with no error.
    if (Fd < 0 && errno == ENOENT) {
        if (FHeldFile >= 0)
            close(FHeldFile);
        FHeldFile = -1;
        FIdentity = {};
        Tree = TRegTree();
        FState = TState::Missing;
        return;
    }
    struct stat St;
    String Text;
    if (Fd < 0 || fstat(Fd, &St) != 0 || !ReadAll(Fd, Text)) {
        // errno is captured before close can change it. Unread makes the next Refresh load again.
        String Reason = ErrnoText();
        if (Fd >= 0)
            close(Fd);
        FState = TState::Unread;
        throw ERegistryException("Cannot read registry file " + FFileName + ": " + Reason);
    }
    // The identity is recorded before parsing, so a damaged file keeps raising FDamage from
    // Refresh until it changes.
    KeepOpen(Fd, IdentityOf(St));
    try {
        Tree = TRegistryTextReader(Text, FFileName).Read();
        FState = TState::Read;
    } catch (const ERegistryException& E) {
        // A failed parse leaves empty roots, not a partial tree. The exception propagates out of
        // Refresh, or out of Commit, to the store's caller.
        Tree = TRegTree();
        FState = TState::Damaged;
        FDamage = E.Message();
        throw;
    }
}

bool TFileRegistryStore::Commit(TRegTree& Tree, const TEdit& Edit)
{
    // The lock file sits beside the registry file, so the directory must exist before locking.
    if (!MakeDirectories(DirectoryOf(FFileName)))
        return false;
    TWriteLock Lock(FFileName + ".lock");
    if (!Lock.Locked())
        return false;
    // Always read again under the lock: what another writer did just before must be kept.
    Load(Tree);
    // The edit runs on the tree just loaded under the lock.
    TEditResult Result = Edit(Tree);
    // Unchanged returns true with nothing written; Refused returns false.
    if (Result != TEditResult::Changed)
        return Result == TEditResult::Unchanged;
    // A file the user made read-only is kept, although the directory would allow replacing it.
    bool Saved = (FState == TState::Missing || access(FFileName.c_str(), W_OK) == 0) && Replace(FormatRegistryText(Tree));
    if (!Saved)
        FState = TState::Unread; // the tree holds a change the file does not
    return Saved;
}

// WriteFileAtomically syncs the new file before its rename, so that even a crash of the machine
// leaves the old file or the whole new one, never an empty one, and it keeps the old file's
// permission bits. The file written is then held open (see KeepOpen); should another file have
// taken its place at once, the next use reads that one.
bool TFileRegistryStore::Replace(const String& Text)
{
    TFileStamp Written;
    try {
        Written = WriteFileAtomically(FFileName, Text);
    } catch (const Exception&) {
        return false;
    }
    const int Fd = open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat St;
    // When the file now under the name is not the one just written, it is not held, and Unread
    // forces a reload on next use. The write itself succeeded, so the result is true.
    if (Fd < 0 || fstat(Fd, &St) != 0 || !Written.Valid() || static_cast<Int64>(St.st_dev) != Written.Device ||
        static_cast<Int64>(St.st_ino) != Written.Inode) {
        if (Fd >= 0)
            close(Fd);
        FState = TState::Unread;
        return true;
    }
    KeepOpen(Fd, IdentityOf(St));
    FState = TState::Read;
    return true;
}

// --- The current store ---

namespace {
std::mutex CurrentStoreMutex;
// Null until Current or Install sets it. After Reset the next Current builds a new file store from
// the environment.
std::shared_ptr<TRegistryStore> CurrentStore;

String InDirectory(String Dir, const String& Name)
{
    // A slash is added only when Dir does not already end in one.
    if (Dir.empty() || Dir.back() != '/')
        Dir += '/';
    return Dir + Name;
}
} // namespace

namespace RegistryStore {

std::shared_ptr<TRegistryStore> Current()
{
    std::lock_guard Guard(CurrentStoreMutex);
    // DefaultFileName may throw, which leaves CurrentStore null so the next call tries again.
    if (!CurrentStore)
        CurrentStore = std::make_shared<TFileRegistryStore>(DefaultFileName());
    // Each caller gets shared ownership, so a TRegistry keeps its store even after Install
    // replaces the current one.
    return CurrentStore;
}

void Install(std::shared_ptr<TRegistryStore> Store)
{
    std::lock_guard Guard(CurrentStoreMutex);
    CurrentStore = std::move(Store);
}

std::shared_ptr<TMemoryRegistryStore> UseMemory()
{
    auto Store = std::make_shared<TMemoryRegistryStore>();
    Install(Store);
    return Store;
}

void Reset()
{
    Install(nullptr);
}

String DefaultFileName()
{
    // Tried in order: VCL_CONFIG_HOME when non-empty, then an absolute XDG_CONFIG_HOME, then HOME,
    // then the user's passwd entry.
    if (const char* Dir = std::getenv("VCL_CONFIG_HOME"); Dir && *Dir)
        return InDirectory(Dir, "registry.txt");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (const char* Dir = std::getenv("XDG_CONFIG_HOME"); Dir && Dir[0] == '/')
        return InDirectory(Dir, "tmllang/registry.txt");
    const char* Home = std::getenv("HOME");
    if (!Home || !*Home) {
        const passwd* User = getpwuid(getuid());
        Home = User ? User->pw_dir : nullptr;
    }
    if (!Home || !*Home)
        throw ERegistryException("Cannot find the home directory for the registry file");
    return InDirectory(Home, ".config/tmllang/registry.txt");
}

void SetReadOnlyKey(HKEY Root, const String& Path)
{
    // Marks the key only in the store current now; installing another store drops the mark,
    // because the list belongs to the store object.
    Current()->SetReadOnlyKey(Root, Path);
}

} // namespace RegistryStore
