/*
 * Tests TStrings and TStringList: editing with attached objects, index errors, search, name=value
 * pairs, Text, CommaText and DelimitedText parsing and formatting, sorted-list rules, sorting,
 * change events, change stamps, assignment, file and stream I/O, and class info. TCoreOnlyStrings
 * overrides only Insert, Delete, Clear, Get and GetCount, and is used to show that the rest of the
 * TStrings interface works on top of those alone. Table-driven tests run each case on a fresh list
 * under SCOPED_TRACE so that a failure names its case. Results are mostly compared through
 * ToVector or CommaText.
 */
#include "vcl/StringList.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Returns the lines as a vector so that results can be compared directly with brace-initialised
// expectations.
std::vector<String> Lines(const TStrings& List)
{
    return List.ToVector();
}

// The smallest descendant: only the core, as a control's Items would write it. It proves that the
// algorithms of TStrings are built on the core alone.
class TCoreOnlyStrings : public TStrings {
public:
    // Each mutating override bumps the change stamp, which is how the inherited ChangeStamp can
    // grow, as the Assign check below expects.
    void Insert(Integer Index, const String& S) override
    {
        FLines.insert(FLines.begin() + Index, S);
        IncrementChangeStamp();
    }
    void Delete(Integer Index) override
    {
        FLines.erase(FLines.begin() + Index);
        IncrementChangeStamp();
    }
    void Clear() override
    {
        FLines.clear();
        IncrementChangeStamp();
    }

protected:
    // at() makes a bad index throw std::out_of_range instead of reading past the vector.
    String Get(Integer Index) const override { return FLines.at(Index); }
    Integer GetCount() const override { return static_cast<Integer>(FLines.size()); }

private:
    std::vector<String> FLines;
};

// An empty TObject descendant whose instances' addresses serve as distinct objects attached to
// lines.
class TDummy : public TObject {};

String TempDir()
{
    char Template[] = "/tmp/stringlist-test-XXXXXX";
    const char* Dir = mkdtemp(Template);
    // An empty result signals that mkdtemp failed; callers assert that it is not empty.
    return Dir ? String(Dir) : String();
}

TEST(StringListBasics, AddInsertDeleteMoveExchangeKeepObjectsWithTheirLines)
{
    TDummy A, B, C;
    TStringList List;
    // AddObject returns the index of the new line.
    EXPECT_EQ(List.AddObject("a", &A), 0);
    EXPECT_EQ(List.AddObject("b", &B), 1);
    List.InsertObject(0, "c", &C);
    EXPECT_EQ(Lines(List), (std::vector<String>{"c", "a", "b"}));

    // "c" is removed from 0 and reinserted at 2, so c,a,b becomes a,b,c and its object moves with
    // it.
    List.Move(0, 2);
    EXPECT_EQ(Lines(List), (std::vector<String>{"a", "b", "c"}));
    EXPECT_EQ(List.Objects(2), &C);
    List.Move(2, 0);
    EXPECT_EQ(Lines(List), (std::vector<String>{"c", "a", "b"}));
    EXPECT_EQ(List.Objects(0), &C);

    List.Exchange(0, 2);
    EXPECT_EQ(Lines(List), (std::vector<String>{"b", "a", "c"}));
    EXPECT_EQ(List.Objects(0), &B);
    EXPECT_EQ(List.Objects(2), &C);

    // Put replaces the text only; object A stays attached at index 1.
    List.Put(1, "x");
    EXPECT_EQ(List.Strings(1), "x");
    EXPECT_EQ(List.Objects(1), &A);
    EXPECT_EQ(List.IndexOfObject(&C), 2);

    List.Delete(0);
    EXPECT_EQ(Lines(List), (std::vector<String>{"x", "c"}));
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
}

TEST(StringListBasics, BadIndexesRaiseListIndexErrorAndChangeNothing)
{
    struct Case {
        const char* Name;
        std::function<void(TStringList&)> Operation;
        const char* Message;
    };
    // The message carries the bad index in parentheses; Insert accepts index 3 (the count), so 4
    // is its first bad index.
    const Case Cases[] = {
        {"get", [](TStringList& L) { (void)L.Strings(3); }, "List index out of bounds (3)"},
        {"get negative", [](TStringList& L) { (void)L.Strings(-1); }, "List index out of bounds (-1)"},
        {"put", [](TStringList& L) { L.Put(3, "x"); }, "List index out of bounds (3)"},
        {"objects", [](TStringList& L) { (void)L.Objects(5); }, "List index out of bounds (5)"},
        {"put object", [](TStringList& L) { L.PutObject(3, nullptr); }, "List index out of bounds (3)"},
        {"insert past end", [](TStringList& L) { L.Insert(4, "x"); }, "List index out of bounds (4)"},
        {"delete", [](TStringList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        {"move from", [](TStringList& L) { L.Move(7, 0); }, "List index out of bounds (7)"},
        {"move to", [](TStringList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        {"exchange", [](TStringList& L) { L.Exchange(0, 9); }, "List index out of bounds (9)"},
        {"names", [](TStringList& L) { (void)L.Names(3); }, "List index out of bounds (3)"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStringList List;
        List.SetCommaText("a,b,c");
        try {
            C.Operation(List);
            ADD_FAILURE() << "no exception";
        } catch (const EStringListError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        // An unchanged CommaText shows that the failing call left the list untouched.
        EXPECT_EQ(List.CommaText(), "a,b,c");
    }
    // Code that catches the general list error catches this one.
    TStringList List;
    // Delete on an empty list has no valid index at all.
    EXPECT_THROW(List.Delete(0), EListError);
}

TEST(StringListBasics, CoreOnlyDescendantGetsTheWholeInterface)
{
    TCoreOnlyStrings List;
    // Plain LF breaks are accepted on input, and the two lines get indexes 0 and 1.
    List.SetText("b=2\nA=1\n");
    EXPECT_EQ(List.Add("c=3"), 2);
    List.Move(2, 0);
    EXPECT_EQ(List.CommaText(), "c=3,b=2,A=1");
    // The name lookup ignores case, so "a" finds "A=1".
    EXPECT_EQ(List.Values("a"), "1");
    // SetValue rewrites the matching line with the caller's spelling of the name ("B=20"), and an
    // empty value removes the "c=3" line entirely.
    List.SetValue("B", "20");
    List.SetValue("c", "");
    // Text writes CRLF after every line, including the last.
    EXPECT_EQ(List.Text(), "B=20\r\nA=1\r\n");
    List.Exchange(0, 1);
    EXPECT_EQ(List.Text(), "A=1\r\nB=20\r\n");

    TStringList Source;
    Source.SetCommaText("x,y");
    const std::uint64_t Stamp = List.ChangeStamp();
    // Assign must go through the core overrides, so the stamp has to grow.
    List.Assign(&Source);
    EXPECT_TRUE(List.Equals(&Source));
    EXPECT_GT(List.ChangeStamp(), Stamp);
}

TEST(StringListSearch, IndexOfIgnoresCaseUnlessCaseSensitiveAndFindsTheFirst)
{
    TStringList List;
    List.SetCommaText("Apple,banana,APPLE,Ärger");
    EXPECT_EQ(List.IndexOf("apple"), 0);
    EXPECT_EQ(List.IndexOf("BANANA"), 1);
    // The case-insensitive match also folds "Ä" to "ä"; once case-sensitive, "APPLE" finds index 2
    // instead of 0.
    EXPECT_EQ(List.IndexOf("ärger"), 3);
    EXPECT_EQ(List.IndexOf("cherry"), -1);
    List.SetCaseSensitive(true);
    EXPECT_EQ(List.IndexOf("APPLE"), 2);
    EXPECT_EQ(List.IndexOf("apple"), -1);
    EXPECT_EQ(List.IndexOf("ärger"), -1);
}

TEST(StringListSearch, NamesAndValues)
{
    TStringList List;
    // Five lines: the name ends at the first '=', a line without '=' has an empty name, and
    // trailing blanks belong to the value.
    List.SetText("Key=a=b\nnovalue\n=empty name\nKEY=second\nTrail=x  \n");
    EXPECT_EQ(List.Names(0), "Key");
    EXPECT_EQ(List.Names(1), "");
    EXPECT_EQ(List.ValueFromIndex(0), "a=b");
    EXPECT_EQ(List.ValueFromIndex(1), "");
    EXPECT_EQ(List.ValueFromIndex(2), "empty name");
    EXPECT_EQ(List.Values("key"), "a=b");
    EXPECT_EQ(List.Values("Trail"), "x  ");
    EXPECT_EQ(List.Values("novalue"), "");
    // A line with no '=' has no name, so IndexOfName cannot find "novalue".
    EXPECT_EQ(List.IndexOfName("novalue"), -1);
    EXPECT_EQ(List.IndexOfName("KEY"), 0);

    // The first matching line, "Key=a=b", is replaced as a whole, and the count stays 5.
    List.SetValue("kEy", "new");
    EXPECT_EQ(List.Strings(0), "kEy=new");
    EXPECT_EQ(List.Count(), 5);
    // An unknown name is appended as a new line at the end, index 5.
    List.SetValue("Added", "1");
    EXPECT_EQ(List.Strings(5), "Added=1");
    // An empty value deletes the matching line, and the lines after it move up by one.
    List.SetValue("key", "");
    EXPECT_EQ(List.Strings(0), "novalue");
    // The second "KEY" line is the first one now.
    EXPECT_EQ(List.Values("key"), "second");
    // An empty value for a name that is absent changes nothing.
    List.SetValue("absent", "");
    EXPECT_EQ(List.Count(), 5);
}

TEST(StringListText, TextGetAndSet)
{
    struct Case {
        const char* Name;
        String Text;
        std::vector<String> Lines;
    };
    // CRLF, LF and CR each end a line, and LF followed by CR counts as two breaks. A break at the
    // very end adds no empty line, and blanks and NUL inside a line are kept.
    const Case Cases[] = {
        {"empty", "", {}},
        {"one line without break", "a", {"a"}},
        {"final break adds no line", "a\r\n", {"a"}},
        {"lone line break", "\r\n", {""}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "a\r\n\r\n\nb\r\n\r\n", {"a", "", "", "b", ""}},
        {"blanks and NUL kept", String(" a \0b\t", 6), {String(" a \0b\t", 6)}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStringList List;
        List.SetText(C.Text);
        EXPECT_EQ(Lines(List), C.Lines);
    }

    TStringList List;
    List.AddStrings(std::vector<String>{"a", "", "b"});
    // Three lines give three CRLF endings, and an empty list gives an empty string.
    EXPECT_EQ(List.Text(), "a\r\n\r\nb\r\n");
    List.Clear();
    EXPECT_EQ(List.Text(), "");
}

TEST(StringListText, CommaTextWrite)
{
    struct Case {
        const char* Name;
        std::vector<String> Lines;
        String CommaText;
    };
    // A field is quoted when it holds a blank, comma, quote, control byte or NUL, while bytes from
    // 128 upward are left bare. An empty field is left bare except the last one, which is written
    // as "" so that a trailing comma does not lose it on reading.
    const Case Cases[] = {
        {"no lines", {}, ""},
        {"plain", {"a", "b", "c"}, "a,b,c"},
        {"single empty line", {""}, "\"\""},
        {"empty fields unquoted, an empty last one quoted", {"", "a", ""}, ",a,\"\""},
        {"two empty lines", {"", ""}, ",\"\""},
        {"space", {"a b"}, "\"a b\""},
        {"comma", {"a,b"}, "\"a,b\""},
        {"quote doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"lone quote", {"\""}, "\"\"\"\""},
        {"control byte", {"a\tb", "x\ny"}, "\"a\tb\",\"x\ny\""},
        {"NUL byte", {String("a\0b", 3)}, String("\"a\0b\"", 5)},
        {"high bytes are not blanks", {"Ärger", "é"}, "Ärger,é"},
        {"other punctuation", {"a;b", "'c'", "=d"}, "a;b,'c',=d"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStringList List;
        List.AddStrings(C.Lines);
        EXPECT_EQ(List.CommaText(), C.CommaText);
    }
}

TEST(StringListText, CommaTextRead)
{
    struct Case {
        const char* Name;
        String CommaText;
        std::vector<String> Lines;
    };
    // Blanks before a field are skipped, an unquoted field ends at a blank or a comma, and a comma
    // at the very end adds nothing. Inside quotes a doubled quote stands for one quote, and text
    // after a closing quote starts the next field.
    const Case Cases[] = {
        {"empty", "", {}},
        {"only blanks", "  \t ", {}},
        {"plain", "a,b,c", {"a", "b", "c"}},
        {"blanks before fields skipped", "  a,\t b", {"a", "b"}},
        {"blank ends an unquoted field", "a b,c", {"a", "b", "c"}},
        {"blanks around the comma", "a , b", {"a", "b"}},
        {"empty fields", ",a,,b", {"", "a", "", "b"}},
        {"comma at the very end adds nothing", "a,b,", {"a", "b"}},
        {"comma and blanks at the end add nothing", "a, ", {"a"}},
        {"lone comma", ",", {""}},
        {"quoted", "\"a b\",\"c,d\"", {"a b", "c,d"}},
        {"doubled quotes", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"empty quoted", "\"\"", {""}},
        {"text right after the closing quote is the next field", "\"a\"bc,d", {"a", "bc", "d"}},
        {"a field after a blank behind the closing quote", "\"ab\" cd", {"ab", "cd"}},
        {"a quoted field after the closing quote", "\"a\"\"\"\"b\"", {"a\"\"b"}},
        {"two quoted fields without a comma", "\"a\" \"b\"", {"a", "b"}},
        {"blanks after the closing quote", "\"a\"  ,b", {"a", "b"}},
        {"unterminated quote runs to the end", "\"a,b", {"a,b"}},
        {"quote inside an unquoted field", "a\"b,c", {"a\"b", "c"}},
        {"NUL is a blank", String("a\0b", 3), {"a", "b"}},
        {"high bytes are not blanks", "Ärger,é", {"Ärger", "é"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStringList List;
        List.SetCommaText(C.CommaText);
        EXPECT_EQ(Lines(List), C.Lines);
    }
}

TEST(StringListText, CommaTextRoundTripsWhatItQuotes)
{
    TStringList List;
    String Every;
    for (int B = 1; B < 256; ++B)
        Every += static_cast<char>(B);
    // Every holds all bytes from 1 to 255, and a lone NUL is added as a separate line; reading
    // back the written CommaText must rebuild the identical list.
    List.AddStrings(std::vector<String>{"", "plain", " lead", "trail ", "a,b", "\"q\"", Every, String("\0", 1), "x"});
    TStringList Back;
    Back.SetCommaText(List.CommaText());
    EXPECT_TRUE(Back.Equals(&List)) << List.CommaText();
    // A memo's last line left empty survives.
    for (const std::vector<String>& Lines : {std::vector<String>{"a", ""}, std::vector<String>{"", ""},
                                             std::vector<String>{"a", "", ""}}) {
        // In {"a", ""} the last empty line is written as "", so the reader keeps it instead of
        // dropping a trailing comma.
        List.Clear();
        List.AddStrings(Lines);
        Back.SetCommaText(List.CommaText());
        EXPECT_EQ(Back.ToVector(), Lines) << List.CommaText();
    }
}

TEST(StringListText, DelimitedTextUsesDelimiterAndQuoteChar)
{
    TStringList List;
    // With ';' as delimiter and '\'' as quote, "a,b" needs no quotes, "it's" has its quote
    // doubled, and double quotes are ordinary characters.
    List.SetDelimiter(';');
    List.SetQuoteChar('\'');
    List.AddStrings(std::vector<String>{"a,b", "c;d", "it's", "\"x\""});
    EXPECT_EQ(List.DelimitedText(), "a,b;'c;d';'it''s';\"x\"");
    // CommaText is not affected by the list's delimiter.
    EXPECT_EQ(List.CommaText(), "\"a,b\",c;d,it's,\"\"\"x\"\"\"");

    TStringList Back;
    Back.SetDelimiter(';');
    Back.SetQuoteChar('\'');
    Back.SetDelimitedText(List.DelimitedText());
    EXPECT_TRUE(Back.Equals(&List));
    // The trailing delimiter adds no field, and the blank after the closing quote is skipped.
    Back.SetDelimitedText("a;'b;c' ;");
    EXPECT_EQ(Lines(Back), (std::vector<String>{"a", "b;c"}));
}

TEST(StringListSorted, AddGoesToItsPlaceAndDuplicatesFollowTheRule)
{
    TStringList List;
    List.SetSorted(true);
    // In a sorted list Add returns the insertion point: "b" goes before "m" at 0, and "x" goes
    // after both at 2.
    EXPECT_EQ(List.Add("m"), 0);
    EXPECT_EQ(List.Add("b"), 0);
    EXPECT_EQ(List.Add("x"), 2);
    EXPECT_EQ(List.Add("B"), 0);  // dupIgnore: the existing line's index
    EXPECT_EQ(Lines(List), (std::vector<String>{"b", "m", "x"}));

    // With dupAccept an equal line is inserted after the run of equal lines, so the spelling added
    // first stays first.
    List.SetDuplicates(dupAccept);
    EXPECT_EQ(List.Add("B"), 1);  // after the equal line
    EXPECT_EQ(List.Add("M"), 3);
    EXPECT_EQ(Lines(List), (std::vector<String>{"b", "B", "m", "M", "x"}));
    EXPECT_EQ(List.IndexOf("M"), 2);  // the first of the equal lines

    List.SetDuplicates(dupError);
    try {
        List.Add("X");
        ADD_FAILURE() << "no exception";
    } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), "String list does not allow duplicates");
    }
    // The rejected Add leaves all five lines in place.
    EXPECT_EQ(List.Count(), 5);
}

TEST(StringListSorted, OperationsThatWouldBreakTheOrderRaise)
{
    // Each of these would choose a line's position itself, which a sorted list refuses.
    const std::function<void(TStringList&)> Operations[] = {
        [](TStringList& L) { L.Insert(0, "a"); },
        [](TStringList& L) { L.InsertObject(1, "a", nullptr); },
        [](TStringList& L) { L.Put(0, "z"); },
        [](TStringList& L) { L.Move(0, 1); },
        [](TStringList& L) { L.Exchange(0, 1); },
    };
    for (const auto& Operation : Operations) {
        TStringList List;
        List.SetCommaText("c,a,b");
        // Turning on Sorted reorders the list at once, giving a,b,c.
        List.SetSorted(true);
        try {
            Operation(List);
            ADD_FAILURE() << "no exception";
        } catch (const EStringListError& E) {
            EXPECT_EQ(E.Message(), "Operation not allowed on sorted string list");
        }
        EXPECT_EQ(List.CommaText(), "a,b,c");
    }
}

TEST(StringListSorted, FindAndCaseSensitivity)
{
    TStringList List;
    List.SetCommaText("delta,Alpha,charlie,bravo");
    List.SetSorted(true);
    EXPECT_EQ(List.CommaText(), "Alpha,bravo,charlie,delta");
    Integer Index = -1;
    // A hit returns true with the matching index, found without regard to case.
    EXPECT_TRUE(List.Find("CHARLIE", Index));
    EXPECT_EQ(Index, 2);
    // A miss returns false with the insertion index: "beta" would go between Alpha and bravo at 1,
    // and "zulu" at the end, 4.
    EXPECT_FALSE(List.Find("beta", Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(List.Find("zulu", Index));
    EXPECT_EQ(Index, 4);

    // Case-sensitive order is byte order: capitals first. The list sorts itself again.
    List.SetCaseSensitive(true);
    EXPECT_EQ(List.CommaText(), "Alpha,bravo,charlie,delta");
    List.Add("Bravo");
    // In byte order 'B' sorts before 'b', so "Bravo" lands at 1 ahead of "bravo".
    EXPECT_EQ(List.CommaText(), "Alpha,Bravo,bravo,charlie,delta");
    EXPECT_EQ(List.IndexOf("bravo"), 2);
    EXPECT_EQ(List.IndexOf("BRAVO"), -1);
}

// Loading many lines at once into a sorted list gives what adding them one by one gives.
TEST(StringListSorted, BulkLoadMatchesAddingOneByOne)
{
    // Case variants (pear/PEAR, Apple/apple, fig/Fig) plus a preloaded "kiwi" exercise the
    // duplicate rule on every loading path.
    const String Text = "pear\nApple\nfig\napple\nPEAR\nkiwi\nFig\n";
    for (TDuplicates Dup : {dupIgnore, dupAccept}) {
        SCOPED_TRACE(Dup);
        TStringList OneByOne;
        OneByOne.SetSorted(true);
        OneByOne.SetDuplicates(Dup);
        OneByOne.Add("kiwi");
        TStringList Source;
        Source.SetText(Text);
        for (Integer I = 0; I < Source.Count(); ++I)
            OneByOne.Add(Source.Strings(I));

        TStringList Bulk;
        Bulk.SetSorted(true);
        Bulk.SetDuplicates(Dup);
        Bulk.Add("kiwi");
        Bulk.AddStrings(&Source);
        EXPECT_EQ(Lines(Bulk), Lines(OneByOne));

        TStringList Loaded;
        Loaded.SetSorted(true);
        Loaded.SetDuplicates(Dup);
        Loaded.SetText("kiwi\n" + Text);
        EXPECT_EQ(Lines(Loaded), Lines(OneByOne));
    }

    TStringList Strict;
    Strict.SetSorted(true);
    Strict.SetDuplicates(dupError);
    Strict.Add("x");
    // "A" duplicates "a" in the same batch, and the whole load is rejected, leaving just "x".
    EXPECT_THROW(Strict.SetText("a\nb\nA\n"), EStringListError);
    EXPECT_EQ(Strict.CommaText(), "x");
}

TEST(StringListSort, SortIsStableAndCustomSortSeesTheListUnchanged)
{
    TStringList List;
    List.SetCommaText("b2,A1,a2,B1,c");
    TDummy Marker;
    // Marker is attached to "a2", which the sort must carry to index 1 along with its line.
    List.PutObject(2, &Marker);
    List.Sort();
    EXPECT_EQ(List.CommaText(), "A1,a2,B1,b2,c");
    EXPECT_EQ(List.Objects(1), &Marker);

    List.SetCommaText("x=3,y=1,z=2,w=1");
    const String Before = List.CommaText();
    List.CustomSort([&](TStringList* L, Integer I, Integer J) {
        // The comparer reads the list as it was: the indexes point at the original lines.
        EXPECT_EQ(L->CommaText(), Before);
        // A negative, zero or positive difference orders the lines; y=1 and w=1 compare equal and
        // keep their original order.
        return StrToInt(L->ValueFromIndex(I)) - StrToInt(L->ValueFromIndex(J));
    });
    EXPECT_EQ(List.CommaText(), "y=1,w=1,z=2,x=3");
}

TEST(StringListEvents, OnChangeAndOnChangingFireOncePerUpdate)
{
    TStringList List;
    std::vector<String> Log;
    // OnChanging runs before a change and sees the old count; OnChange runs after and sees the new
    // count.
    List.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &List);
        Log.push_back("changing " + std::to_string(List.Count()));
    };
    List.OnChange = [&](TObject*) { Log.push_back("change " + std::to_string(List.Count())); };

    List.Add("a");
    EXPECT_EQ(Log, (std::vector<String>{"changing 0", "change 1"}));

    Log.clear();
    // Under nested updates OnChanging fires at the first change (count 1) and OnChange only at the
    // outermost EndUpdate (b, c: count 2).
    List.BeginUpdate();
    List.Add("b");
    List.BeginUpdate();
    List.Add("c");
    List.Delete(0);
    List.EndUpdate();
    EXPECT_EQ(Log, (std::vector<String>{"changing 1"}));
    List.EndUpdate();
    EXPECT_EQ(Log, (std::vector<String>{"changing 1", "change 2"}));

    Log.clear();
    // An update that changes nothing fires neither event.
    List.BeginUpdate();
    (void)List.IndexOf("b");
    List.EndUpdate();
    EXPECT_TRUE(Log.empty());

    // Whole-list operations fire once.
    List.SetText("1\n2\n3\n");
    List.SetCommaText("x,y");
    TStringList Other;
    Other.SetCommaText("p,q,r");
    List.Assign(&Other);
    EXPECT_EQ(Log, (std::vector<String>{"changing 2", "change 3", "changing 3", "change 2", "changing 2",
                                        "change 3"}));
}

TEST(StringListEvents, ChangeStampGrowsWithEveryModification)
{
    TDummy Obj;
    TStringList Other;
    Other.SetCommaText("p,q");
    // Each entry must raise the stamp when run on a fresh c,b,a list, including Sort and
    // SetSorted, which only reorder it.
    const std::pair<const char*, std::function<void(TStringList&)>> Modifications[] = {
        {"Add", [](TStringList& L) { L.Add("z"); }},
        {"Put", [](TStringList& L) { L.Put(0, "z"); }},
        {"PutObject", [&](TStringList& L) { L.PutObject(0, &Obj); }},
        {"Insert", [](TStringList& L) { L.Insert(1, "z"); }},
        {"Delete", [](TStringList& L) { L.Delete(1); }},
        {"Clear", [](TStringList& L) { L.Clear(); }},
        {"Move", [](TStringList& L) { L.Move(0, 2); }},
        {"Exchange", [](TStringList& L) { L.Exchange(0, 2); }},
        {"Sort", [](TStringList& L) { L.Sort(); }},
        {"CustomSort", [](TStringList& L) { L.CustomSort([](TStringList*, Integer I, Integer J) { return J - I; }); }},
        {"Sorted", [](TStringList& L) { L.SetSorted(true); }},
        {"Assign", [&](TStringList& L) { L.Assign(&Other); }},
        {"AddStrings", [&](TStringList& L) { L.AddStrings(&Other); }},
        {"SetText", [](TStringList& L) { L.SetText("x\ny"); }},
        {"SetCommaText", [](TStringList& L) { L.SetCommaText("x,y"); }},
        {"SetValue", [](TStringList& L) { L.SetValue("k", "v"); }},
        {"inside an update", [](TStringList& L) {
             L.BeginUpdate();
             L.Add("z");
             L.EndUpdate();
         }},
    };
    for (const auto& [Name, Modify] : Modifications) {
        SCOPED_TRACE(Name);
        TStringList List;
        List.SetCommaText("c,b,a");
        const std::uint64_t Stamp = List.ChangeStamp();
        Modify(List);
        EXPECT_GT(List.ChangeStamp(), Stamp);
    }

    TStringList List;
    List.SetCommaText("c,b,a");
    const std::uint64_t Stamp = List.ChangeStamp();
    (void)List.Text();
    (void)List.IndexOf("b");
    (void)List.Values("x");
    // Read-only calls and assigning the list to itself must leave the stamp unchanged.
    List.Assign(&List);
    EXPECT_EQ(List.ChangeStamp(), Stamp);
}

TEST(StringListAssign, CopiesLinesAndObjects)
{
    TDummy A;
    TStringList Source;
    Source.AddObject("one", &A);
    Source.Add("two");
    TStringList Dest;
    Dest.SetCommaText("old,lines,here");
    // The old lines are replaced, and the object pointers are copied along with the lines.
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.CommaText(), "one,two");
    EXPECT_EQ(Dest.Objects(0), &A);

    Dest.Assign(&Dest);
    EXPECT_EQ(Dest.CommaText(), "one,two");

    // A list adding itself doubles its lines.
    Dest.AddStrings(&Dest);
    EXPECT_EQ(Dest.CommaText(), "one,two,one,two");

    TStringList Sorted;
    Sorted.SetSorted(true);
    // The default dupIgnore drops the repeated one,two during a sorted Assign.
    Sorted.Assign(&Dest);
    EXPECT_EQ(Sorted.CommaText(), "one,two");
}

TEST(StringListAssign, EqualsComparesLinesExactly)
{
    TStringList A, B;
    A.SetCommaText("x,y");
    B.SetCommaText("x,y");
    EXPECT_TRUE(A.Equals(&B));
    // Equals is case-sensitive even though IndexOf is not by default, and a different count also
    // makes the lists unequal.
    B.Put(1, "Y");
    EXPECT_FALSE(A.Equals(&B));
    B.Delete(1);
    EXPECT_FALSE(A.Equals(&B));
}

TEST(StringListFiles, SaveAndLoadFileAndStream)
{
    const String Dir = TempDir();
    ASSERT_FALSE(Dir.empty());
    const String FileName = Dir + "/lines.txt";

    TStringList List;
    List.AddStrings(std::vector<String>{"first", "", "Ärger", "last"});
    List.SaveToFile(FileName);
    // Every line, including the last, ends with CRLF, and "Ärger" is written byte for byte.
    EXPECT_EQ(ReadFileBytes(FileName), "first\r\n\r\nÄrger\r\nlast\r\n");

    TStringList Back;
    Back.LoadFromFile(FileName);
    EXPECT_TRUE(Back.Equals(&List));

    // A stream is read from its position to its end.
    TStringStream Stream("skip|a\nb");
    // Position 5 skips "skip|", so only "a\nb" is parsed.
    Stream.SetPosition(5);
    Back.LoadFromStream(&Stream);
    EXPECT_EQ(Back.CommaText(), "a,b");

    TMemoryStream Out;
    Back.SaveToStream(&Out);
    // "a\r\nb\r\n" is 6 bytes.
    EXPECT_EQ(Out.Size(), 6);

    EXPECT_THROW(Back.LoadFromFile(Dir + "/missing.txt"), EFOpenError);
    // A failed load keeps the lines that were there before.
    EXPECT_EQ(Back.CommaText(), "a,b");
    std::system(("rm -rf '" + Dir + "'").c_str());
}

TEST(StringListClassInfo, ClassNamesAndFactory)
{
    TStringList List;
    EXPECT_EQ(List.ClassName(), "TStringList");
    EXPECT_TRUE(List.InheritsFrom(TStrings::StaticClass()));
    EXPECT_TRUE(List.InheritsFrom(TPersistent::StaticClass()));
    // The TStrings class record reports that it cannot create instances, while TStringList's
    // creates a real TStringList that TFreeDeleter releases.
    EXPECT_FALSE(TStrings::StaticClass()->CanCreate());
    std::unique_ptr<TObject, TFreeDeleter> Created(TStringList::StaticClass()->Create());
    EXPECT_NE(dynamic_cast<TStringList*>(Created.get()), nullptr);

    // Assigning from a null source raises EConvertError.
    EXPECT_THROW(List.Assign(nullptr), EConvertError);
}

} // namespace

TEST(StringListCapacity, MakesRoomWithoutChangingTheLines)
{
    TStringList List;
    List.Add("a");
    List.SetCapacity(1000);
    EXPECT_GE(List.Capacity(), 1000);
    // Asking for 0 still keeps room for at least the one line held, and the content is unchanged.
    List.SetCapacity(0);
    EXPECT_GE(List.Capacity(), 1) << "never fewer than it holds";
    EXPECT_EQ(List.ToVector(), std::vector<String>{"a"});
}
