// The designer's edits of a C++ unit: the form class in the unit's header
// ("class TForm1 : public TForm", with any further bases after it; its "__published:" section up
// to the next access label or the class's end), fields as "    TLabel *Label1;", method
// declarations as "    void __fastcall FormCreate(TObject *Sender);", the units of the
// components as "#include <StdCtrls.hpp>" after the header's last include before the class, and
// bodies appended to the source:
//
//   void __fastcall TForm1::FormCreate(TObject *Sender)
//   {
//
//   }
//   //---------------------------------------------------------------------------
//
// A parameter name may carry the pointer mark ("*Sender" of type "TObject": "TObject *Sender").
#pragma once

#include "ide/UnitSource.h"

class TCppSource : public TDeclarationSource {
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
