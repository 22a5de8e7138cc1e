// The designer's edits of a Pascal unit: the form class in the unit's interface
// ("TForm1 = class(TForm)" or, with the interfaces it implements, "class(TForm, IOrderView)"; its
// first section up to "private", "public" ... or "end"), fields as "    Label1: TLabel;", method
// declarations as "    procedure FormCreate(Sender: TObject);", the units of the components in
// the interface's uses clause ("  Windows, ..., Dialogs,\r\n  StdCtrls;"), and bodies before the
// end of the implementation section:
//
//   procedure TForm1.FormCreate(Sender: TObject);
//   begin
//
//   end;
#pragma once

#include "ide/UnitSource.h"

class TPascalSource : public TDeclarationSource {
public:
    String AddMethodBody(const String& Implementation, const String& ClassName, const String& Name,
                         const TMethodSignature& Signature) const override;
    Integer MethodBodyLine(const String& Implementation, const String& ClassName, const String& Name) const override;
    String AddUsedUnit(const String& Declarations, const String& ClassName, const String& UnitName) const override;
    String RenameFormClass(const String& Text, const String& OldClass, const String& NewClass,
                           const String& OldVariable, const String& NewVariable) const override;

protected:
    TClassSection FindSection(const TSourceLines& Source, const String& ClassName) const override;
    bool IsFieldLine(const String& Line, String& Name) const override;
    bool IsMethodLine(const String& Line, String& Name) const override;
    String FieldLine(const String& Name, const String& TypeName) const override;
    String MethodDeclarationLine(const String& Name, const TMethodSignature& Signature) const override;
};
