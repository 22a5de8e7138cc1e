// The designer's edits of a unit's text in both languages: the form class found whatever its
// heading lists after the ancestor, and the unit of a placed component used once.
#include "ide/UnitSource.h"

#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Builds a unit named Orders whose form class TfrmMain declares one field, lblTitle, and one
// method, FormCreate. Uses goes right after "interface" and its empty line, so a non-empty clause
// must end with its own empty line. Implementation goes in front of the resource directive.
// Heading must end where the class's ancestor list ends.
String PascalUnit(const String& Uses, const String& Heading, const String& Implementation = "")
{
    return "unit Orders;\r\n\r\ninterface\r\n\r\n" + Uses + "type\r\n" + Heading +
           "\r\n    lblTitle: TLabel;\r\n    procedure FormCreate(Sender: TObject);\r\n  private\r\n  end;\r\n\r\n"
           "var\r\n  frmMain: TfrmMain;\r\n\r\nimplementation\r\n\r\n" +
           Implementation + "{$R *.DFM}\r\n\r\nend.\r\n";
}

// The C++ counterpart of PascalUnit: Includes goes between the include guard and the "//---" line
// that precedes Heading. The body holds the same lblTitle field and FormCreate method in its
// __published section.
String CppHeader(const String& Includes, const String& Heading)
{
    return "#ifndef OrdersH\r\n#define OrdersH\r\n" + Includes + "//---\r\n" + Heading +
           "\r\n{\r\n__published:\r\n    TLabel *lblTitle;\r\n    void __fastcall FormCreate(TObject *Sender);\r\n"
           "private:\r\n};\r\n#endif\r\n";
}

TEST(UnitSourceTest, AFormClassIsFoundWhateverItsHeadingListsAfterTheAncestor)
{
    struct Case {
        const char* Name;
        TSourceLanguage Language;
        String Declarations;
        const char* Ancestor;
    };
    // In each case the expected ancestor is the first name in the list. Interfaces, a line break
    // inside the list, spaces around the parentheses and commas, and a qualified interface name
    // must not change it.
    const Case Cases[] = {
        {"one ancestor", slPascal, PascalUnit("", "  TfrmMain = class(TForm)"), "TForm"},
        {"an interface", slPascal, PascalUnit("", "  TfrmMain = class(TForm, IOrderView)"), "TForm"},
        {"interfaces over two lines", slPascal,
         PascalUnit("", "  TfrmMain = class(TDataModule, IOrderView,\r\n    IOrderStore)"), "TDataModule"},
        {"a qualified interface", slPascal, PascalUnit("", "  TfrmMain = class ( TForm , Orders.IOrderView )"),
         "TForm"},
        {"C++, one base", slCpp, CppHeader("", "class TfrmMain : public TForm"), "TForm"},
        {"C++, an interface", slCpp, CppHeader("", "class TfrmMain : public TForm, public IOrderView"), "TForm"},
        {"C++, bases over two lines", slCpp,
         CppHeader("", "class TfrmMain : public TDataModule,\r\n    public IOrderView"), "TDataModule"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Source = TUnitSource::For(C.Language);
        EXPECT_EQ(Source->Ancestor(C.Declarations, "TfrmMain"), C.Ancestor);
        EXPECT_EQ(Source->DeclaredFields(C.Declarations, "TfrmMain"), std::vector<String>{"lblTitle"});
        EXPECT_EQ(Source->DeclaredMethods(C.Declarations, "TfrmMain"), std::vector<String>{"FormCreate"});
        // FormShow is added with an empty parameter list. The check below expects methods in
        // source order, so the new declaration must land after FormCreate.
        const String Declared = Source->AddMethodDeclaration(C.Declarations, "TfrmMain", "FormShow", {});
        EXPECT_EQ(Source->DeclaredMethods(Declared, "TfrmMain"), (std::vector<String>{"FormCreate", "FormShow"}));
        // The new field is expected after lblTitle and is not reported as a method. So it goes
        // below the existing fields, and the method declaration that follows them must not hide it
        // from the field list.
        const String WithField = Source->AddField(C.Declarations, "TfrmMain", "Label1", "TLabel");
        EXPECT_EQ(Source->DeclaredFields(WithField, "TfrmMain"), (std::vector<String>{"lblTitle", "Label1"}));
    }
}

TEST(UnitSourceTest, APascalUnitNamesAComponentsUnitOnceInItsInterfaceUses)
{
    // The clause of a new form. It is long enough that appending ", Grids;" to its line would pass
    // the margin, which is what the second and fourth cases rely on.
    const String Defaults = "  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs";
    struct Case {
        const char* Name;
        String Uses;
        String Implementation;
        String Expected; // the uses clause afterwards; "" when the unit stays as it was
    };
    // The new name is appended on the clause's last line while it fits, or on a new indented line
    // once the line is too long. It also goes in after a comment that precedes the semicolon, or
    // into a new clause when there is none. The unit stays as it was when the name is already
    // present in other letters or in the implementation's uses.
    const Case Cases[] = {
        {"on the clause's last line", "uses\r\n  Windows, Forms;\r\n\r\n", "",
         "uses\r\n  Windows, Forms, Grids;\r\n\r\n"},
        {"on a line of its own past the margin", "uses\r\n" + Defaults + ";\r\n\r\n", "",
         "uses\r\n" + Defaults + ",\r\n  Grids;\r\n\r\n"},
        {"a clause on one line", "uses Windows;\r\n\r\n", "", "uses Windows, Grids;\r\n\r\n"},
        {"a clause on one long line", "uses" + Defaults.substr(1) + ";\r\n\r\n", "",
         "uses" + Defaults.substr(1) + ",\r\n  Grids;\r\n\r\n"},
        {"a comment before the end", "uses\r\n  Windows { Grids later };\r\n\r\n", "",
         "uses\r\n  Windows { Grids later }, Grids;\r\n\r\n"},
        {"no clause yet", "", "", "uses\r\n  Grids;\r\n\r\n"},
        {"named already, in other letters", "uses\r\n  Windows, GRIDS;\r\n\r\n", "", ""},
        {"named in the implementation's clause", "uses\r\n  Windows;\r\n\r\n", "uses Grids;\r\n\r\n", ""},
    };
    const auto Source = TUnitSource::For(slPascal);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Every case starts from the same unit and form class; only the two uses clauses differ.
        const String Before = PascalUnit(C.Uses, "  TfrmMain = class(TForm)", C.Implementation);
        const String After = Source->AddUsedUnit(Before, "TfrmMain", "Grids");
        if (C.Expected.empty()) {
            EXPECT_EQ(After, Before);
            continue;
        }
        // A unit without a clause gets one after "interface", with an empty line before it.
        EXPECT_EQ(After, C.Uses.empty() ? StringReplace(Before, "interface\r\n\r\n", "interface\r\n\r\n" + C.Expected, {})
                                        : StringReplace(Before, C.Uses, C.Expected, {}));
        // A second call, with the name now present, must return its input unchanged.
        EXPECT_EQ(Source->AddUsedUnit(After, "TfrmMain", "Grids"), After) << "once";
    }
    // Orders is the unit's own name in PascalUnit, so asking to add it must leave the text alone.
    EXPECT_EQ(Source->AddUsedUnit(PascalUnit("", "  TfrmMain = class(TForm)"), "TfrmMain", "Orders"),
              PascalUnit("", "  TfrmMain = class(TForm)"))
        << "a unit does not use itself";
}

TEST(UnitSourceTest, ACppHeaderIncludesAComponentsUnitOnceBeforeTheFormClass)
{
    const String Heading = "class TfrmMain : public TForm";
    struct Case {
        const char* Name;
        String Includes;
        String Expected; // the includes afterwards; "" when the header stays as it was
    };
    // The new include is appended after the last one, in angle brackets with the .hpp suffix.
    // Nothing is added when that header is included in other letters or through its quoted ".h"
    // name.
    const Case Cases[] = {
        {"after the last include", "#include <Classes.hpp>\r\n#include <Forms.hpp>\r\n",
         "#include <Classes.hpp>\r\n#include <Forms.hpp>\r\n#include <Grids.hpp>\r\n"},
        {"no include yet", "", "#include <Grids.hpp>\r\n"},
        {"included already, in other letters", "#include <grids.hpp>\r\n", ""},
        {"included already by its header's other name", "#include \"Grids.h\"\r\n", ""},
    };
    const auto Source = TUnitSource::For(slCpp);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const String Before = CppHeader(C.Includes, Heading);
        // With existing includes, the expected text is rebuilt through CppHeader, which also pins
        // the new line above the "//---" separator.
        const String After = Source->AddUsedUnit(Before, "TfrmMain", "Grids");
        if (C.Expected.empty()) {
            EXPECT_EQ(After, Before);
            continue;
        }
        // Without includes the new one goes right before the class.
        EXPECT_EQ(After, C.Includes.empty() ? StringReplace(Before, Heading, C.Expected + Heading, {})
                                            : CppHeader(C.Expected, Heading));
        EXPECT_EQ(Source->AddUsedUnit(After, "TfrmMain", "Grids"), After) << "once";
    }
}

} // namespace
