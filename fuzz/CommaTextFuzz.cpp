// Feeds arbitrary bytes to the string lists' comma text, both ways:
// - read as comma text, the list writes a comma text that reads back to the same list and the
//   same text;
// - read as the lines of a list, the list's comma text reads back to the same list.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target CommaTextFuzz
//   /tmp/fuzzbuild/fuzz/CommaTextFuzz -max_total_time=60 /tmp/corpus/commatext tests/data/commatext
#include "fuzz/FuzzSupport.h"
#include "vcl/StringList.h"

#include <cstdint>

using fuzz::Require;

namespace {

std::vector<String> ReadCommaText(const String& Text)
{
    TStringList List;
    List.SetCommaText(Text);
    return List.ToVector();
}

String CommaTextOf(const std::vector<String>& Lines)
{
    TStringList List;
    List.AddStrings(Lines);
    return List.CommaText();
}

// The input's lines, as a list's Text reads them.
std::vector<String> LinesOf(const String& Input)
{
    TStringList List;
    List.SetText(Input);
    return List.ToVector();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const String Input(reinterpret_cast<const char*>(Data), Size);

    const std::vector<String> Read = ReadCommaText(Input);
    const String Written = CommaTextOf(Read);
    Require(ReadCommaText(Written) == Read, "comma text written reads back to another list");
    Require(CommaTextOf(ReadCommaText(Written)) == Written, "comma text written again changed");

    const std::vector<String> Lines = LinesOf(Input);
    Require(ReadCommaText(CommaTextOf(Lines)) == Lines, "a list's comma text reads back to another list");
    return 0;
}
