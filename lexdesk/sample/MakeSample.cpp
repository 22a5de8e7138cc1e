// Writes the sample dictionary from its text form: one line per row, the texts separated by tabs,
// the first line naming the languages; "\r\n" in a text stands for a line break.
//
//   lexdesk_sample sample.txt sample.dic
#include "mldict.h"

#include "vcl/SysUtils.h"

#include <iostream>
#include <memory>

namespace {

std::vector<String> Fields(const String& Line)
{
    std::vector<String> Result(1);
    for (char C : Line) {
        if (C == '\t')
            Result.emplace_back();
        else if (C != '\r')
            Result.back() += C;
    }
    for (String& Field : Result)
        Field = StringReplace(Field, "\\r\\n", "\r\n", TReplaceFlags{rfReplaceAll});
    return Result;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 3) {
        std::cerr << "usage: lexdesk_sample TEXT_FILE DICTIONARY\n";
        return 2;
    }
    try {
        std::unique_ptr<TStringList, TFreeDeleter> Lines(new TStringList);
        Lines->LoadFromFile(Argv[1]);
        if (Lines->Count() == 0)
            throw Exception("the text file has no line of language names");
        DeleteFile(Argv[2]);
        std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Argv[2]));
        for (const String& Name : Fields(Lines->Strings(0)))
            Dictionary->AddLang(Utf8ToUtf16(Name));
        for (Integer I = 1; I < Lines->Count(); ++I) {
            if (Lines->Strings(I).empty())
                continue;
            const std::vector<String> Texts = Fields(Lines->Strings(I));
            for (Integer Lang = 0; Lang < Dictionary->LangCount(); ++Lang)
                Dictionary->ItemList(Lang)->Add(Lang < static_cast<Integer>(Texts.size()) ? Texts[Lang] : String());
        }
        Dictionary->SaveFile();
    } catch (const Exception& E) {
        std::cerr << "lexdesk_sample: " << E.Message() << '\n';
        return 1;
    }
    return 0;
}
