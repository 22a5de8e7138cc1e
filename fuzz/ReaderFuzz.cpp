// Feeds arbitrary bytes, as a text form and as a binary form, to the form reader: a definition
// that the readers accept is read into a form of the framework's controls. Nothing may crash; a
// definition that does not fit the controls raises an Exception and frees what it created; a form
// that was read writes a definition that reads into another form and writes again the same.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target ReaderFuzz
//   /tmp/fuzzbuild/fuzz/ReaderFuzz -max_total_time=60 /tmp/corpus/reader tests/data/forms
#include "fuzz/FuzzSupport.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Db.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

using fuzz::Require;

namespace {

struct TFuzzSetup {
    TFuzzSetup()
    {
        setenv("VCL_BACKEND", "headless", 1);
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterButtons();
        RegisterComCtrls();
        RegisterGrids();
        RegisterMenus();
        RegisterDialogs();
        RegisterDb();
    }
};

// A new form of no class of its own, freed at the end of its scope.
class TScratchForm {
public:
    TScratchForm() : FForm(new TForm(nullptr, CreateNew)) {}
    ~TScratchForm() { FForm->Free(); }
    TScratchForm(const TScratchForm&) = delete;
    TScratchForm& operator=(const TScratchForm&) = delete;
    TForm* operator->() const { return FForm; }
    TForm* Get() const { return FForm; }

private:
    TForm* FForm;
};

TFormObject Written(TComponent* Root)
{
    TWriter Writer;
    Writer.WriteRootComponent(Root);
    return Writer.Tree();
}

void CheckDefinition(const TFormObject& Definition)
{
    TScratchForm Form;
    try {
        TReader(Definition).ReadRootComponent(Form.Get());
    } catch (const Exception&) {
        return;
    }
    const TFormObject First = Written(Form.Get());
    TScratchForm Again;
    try {
        TReader(First).ReadRootComponent(Again.Get());
    } catch (const Exception&) {
        Require(false, "a form that was read wrote a definition that does not read");
    }
    Require(Written(Again.Get()) == First, "a form read from what another wrote writes otherwise");
}

std::optional<TFormObject> TextDefinition(const String& Input)
{
    try {
        return ReadTextForm(Input);
    } catch (const EParserError&) {
        return std::nullopt;
    }
}

std::optional<TFormObject> BinaryDefinition(const String& Input)
{
    try {
        return ReadBinaryForm(Input);
    } catch (const EReadError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TFuzzSetup Setup;
    const String Input(reinterpret_cast<const char*>(Data), Size);
    if (const std::optional<TFormObject> Definition = TextDefinition(Input))
        CheckDefinition(*Definition);
    if (const std::optional<TFormObject> Definition = BinaryDefinition(Input))
        CheckDefinition(*Definition);
    return 0;
}
