/*
 * Runs the exclusion dialog and connects it to the Object Inspector. EditDoNotTranslate creates a
 * TfrmNotTranslate owned by Application, fills the right list from the caller's list and the left
 * list with the owner's upper-cased component names not found there, and shows it modally. The
 * four button handlers move names between the two list boxes through MoveSelection and MoveAll,
 * each appending to the target before deleting from the source. Only an OK result writes the right
 * list back and has the language component rebuild its do-not list; TDNTProperty::Edit calls this
 * and then calls Modified.
 */
#include "package/dntcedit.h"

#include "package/CaptionsEditor.h"

#include "vcl/SysUtils.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TfrmNotTranslate);

// Binds each control pointer and click handler to the name under which the form definition refers
// to it, so the streaming in ReadFormResource can fill the fields and hook up the events.
void TfrmNotTranslate::DeclareProperties(TClassInfo& c)
{
    c.Field("Label1", &TfrmNotTranslate::Label1);
    c.Field("Label2", &TfrmNotTranslate::Label2);
    c.Field("Label3", &TfrmNotTranslate::Label3);
    c.Field("lbComps", &TfrmNotTranslate::lbComps);
    c.Field("lbSelected", &TfrmNotTranslate::lbSelected);
    c.Field("sbAdd", &TfrmNotTranslate::sbAdd);
    c.Field("sbAddAll", &TfrmNotTranslate::sbAddAll);
    c.Field("sbRemove", &TfrmNotTranslate::sbRemove);
    c.Field("sbRemoveAll", &TfrmNotTranslate::sbRemoveAll);
    c.Field("Bevel1", &TfrmNotTranslate::Bevel1);
    c.Field("btOK", &TfrmNotTranslate::btOK);
    c.Field("btCancel", &TfrmNotTranslate::btCancel);
    c.Method("sbAddClick", &TfrmNotTranslate::sbAddClick);
    c.Method("sbAddAllClick", &TfrmNotTranslate::sbAddAllClick);
    c.Method("sbRemoveClick", &TfrmNotTranslate::sbRemoveClick);
    c.Method("sbRemoveAllClick", &TfrmNotTranslate::sbRemoveAllClick);
}

// The control classes are registered before ReadFormResource, which creates the controls of the
// definition by class.
TfrmNotTranslate::TfrmNotTranslate(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    // The classes of the form definition, which nothing else may have linked in.
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    ReadFormResource();
}

void TfrmNotTranslate::sbAddClick(TObject*)
{
    MoveSelection(lbComps, lbSelected);
}

void TfrmNotTranslate::sbAddAllClick(TObject*)
{
    MoveAll(lbComps->Items(), lbSelected->Items());
}

void TfrmNotTranslate::sbRemoveClick(TObject*)
{
    MoveSelection(lbSelected, lbComps);
}

void TfrmNotTranslate::sbRemoveAllClick(TObject*)
{
    MoveAll(lbSelected->Items(), lbComps->Items());
}

// A moved item leaves its place to the next one, so the same index is looked at again.
void TfrmNotTranslate::MoveSelection(TListBox* From, TListBox* To)
{
    Integer Index = 0;
    while (Index < From->Items()->Count()) {
        if (From->Selected(Index)) {
            // The string is copied to To before Delete removes it from From. Example: items A, B,
            // C with A and B selected: at index 0 A moves (B, C left), at index 0 again B moves (C
            // left), C is not selected so Index becomes 1 and the loop ends; To gains A then B.
            To->Items()->Add(From->Items()->Strings(Index));
            From->Items()->Delete(Index);
        } else
            ++Index;
    }
}

void TfrmNotTranslate::MoveAll(TStrings* From, TStrings* To)
{
    // Always taking item 0 keeps the order: A, B, C arrive as A, B, C. An empty From leaves To
    // unchanged.
    while (From->Count() > 0) {
        To->Add(From->Strings(0));
        From->Delete(0);
    }
}

namespace {

// Room to scroll long names into view, sideways.
constexpr WPARAM NameExtent = 1000;

} // namespace

Integer EditDoNotTranslate(TComponent* Owner, TStrings* List, TmlCustomLang* Lang)
{
    // The deleter frees the form on every way out of this function, including an exception from
    // ShowModal.
    std::unique_ptr<TfrmNotTranslate, TFreeDeleter> Form(new TfrmNotTranslate(Application));
    Form->lbSelected->Items()->Assign(List);
    // Every component of the owner, the language component and unnamed ones too, unless its
    // name is excluded already (found ignoring case).
    if (Owner)
        for (Integer I = 0; I < Owner->ComponentCount(); ++I) {
            const String Name = AnsiUpperCase(Owner->Components(I)->Name());
            if (Form->lbSelected->FindStringExact(Name) < 0)
                Form->lbComps->Items()->Add(Name);
        }
    // Sets a scroll width of NameExtent pixels on both lists, so names wider than the box can be
    // scrolled to sideways.
    Form->lbComps->Perform(LB_SETHORIZONTALEXTENT, NameExtent, 0);
    Form->lbSelected->Perform(LB_SETHORIZONTALEXTENT, NameExtent, 0);
    const Integer Result = Form->ShowModal();
    // Any other result, such as Cancel, leaves List and Lang untouched; Lang is dereferenced only
    // here, so it must be valid whenever OK is possible.
    if (Result == mrOk) {
        List->Assign(Form->lbSelected->Items());
        Lang->ReBuildDoNotList();
    }
    return Result;
}

// --- TDNTProperty ---

TPropertyAttributes TDNTProperty::GetAttributes()
{
    return DialogClassAttributes(TClassProperty::GetAttributes());
}

void TDNTProperty::Edit()
{
    // Only the first selected component is edited; its own Owner supplies the left list and its
    // DoNotTranslate list is edited in place.
    TmlCustomLang* Lang = AsLanguageComponent(GetComponent(0));
    if (EditDoNotTranslate(Lang->Owner(), Lang->DoNotTranslate(), Lang) == mrOk)
        Modified();
}
