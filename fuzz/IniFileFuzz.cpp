// Feeds arbitrary bytes to the ini files, with trimmed and with exact keys:
// - read as a file, the content formats to a text that reads back to the same text;
// - every key and value read, written to a new file, reads back from it as written;
// - split at its first two NUL bytes into a section, a key and a value, a write is either refused
//   with EIniFileException or reads back from the written text exactly.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target IniFileFuzz
//   /tmp/fuzzbuild/fuzz/IniFileFuzz -max_total_time=60 /tmp/corpus/ini tests/data/ini tests/data/ltf
#include "fuzz/FuzzSupport.h"
#include "vcl/IniFiles.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <cstdint>

using fuzz::Require;

namespace {

// Writes one value into an empty file; true when it was accepted, and then it must read back.
bool WriteReadsBack(TIniKeys Keys, const String& Section, const String& Key, const String& Value)
{
    TMemIniFile Written("", Keys);
    try {
        Written.WriteString(Section, Key, Value);
    } catch (const EIniFileException&) {
        return false;
    }
    TMemIniFile Read("", Keys);
    Read.SetText(Written.Text());
    Require(Read.SectionExists(Section), "a section written does not read back");
    Require(Read.ValueExists(Section, Key), "a key written does not read back");
    Require(Read.ReadString(Section, Key, String()) == Value, "a value written reads back changed");
    TStringList Names;
    Read.ReadSection(Section, &Names);
    Require(Names.Count() == 1 && Names.Strings(0) == Key, "a key written reads back as other keys");
    return true;
}

void CheckFile(TIniKeys Keys, const String& Input)
{
    TMemIniFile Ini("", Keys);
    Ini.SetText(Input);
    const String Text = Ini.Text();
    TMemIniFile Again("", Keys);
    Again.SetText(Text);
    Require(Again.Text() == Text, "a formatted file reads back to another text");

    TStringList Sections;
    Ini.ReadSections(&Sections);
    for (Integer I = 0; I < Sections.Count(); ++I)
        Ini.ForEachValue(Sections.Strings(I), [&](const String& Key, const String& Value) {
            WriteReadsBack(Keys, Sections.Strings(I), Key, Value);
        });
}

void CheckWrite(TIniKeys Keys, const String& Input)
{
    const size_t First = Input.find('\0');
    if (First == String::npos)
        return;
    const size_t Second = Input.find('\0', First + 1);
    if (Second == String::npos)
        return;
    WriteReadsBack(Keys, Input.substr(0, First), Input.substr(First + 1, Second - First - 1), Input.substr(Second + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const String Input(reinterpret_cast<const char*>(Data), Size);
    for (TIniKeys Keys : {TIniKeys::Trimmed, TIniKeys::Exact}) {
        CheckFile(Keys, Input);
        CheckWrite(Keys, Input);
    }
    return 0;
}
