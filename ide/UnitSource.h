// The form designer's edits of a unit's source: the form class's declaration (its fields and
// method declarations in the class's first section, which belongs to the designer) and the
// method bodies, in the unit's language. Pascal keeps both in the unit; C++ keeps the class in
// the unit's header (Declarations) and the bodies in its source (Implementation).
//
// Every edit takes texts and returns the changed text; texts keep their own line breaks (CR LF or
// LF, whichever the text has; CR LF for a text without any). A class that is not declared in the
// text raises EDesignError naming it.
#pragma once

#include "ide/DsgnIntf.h"
#include "ide/Edition.h"

#include <functional>
#include <memory>
#include <regex>
#include <vector>

// A text as lines without their breaks.
struct TSourceLines {
    std::vector<String> Lines;
    String Break = "\r\n";
    // Whether the text ends with a line break (then the last line is not an empty one).
    bool FinalBreak = true;

    static TSourceLines Split(const String& Text);
    String Join() const;
};

// Whether Text holds Word at Index as a whole identifier (no letter, digit or "_" around it).
bool IsWordAt(const String& Text, std::size_t Index, const String& Word);
// Text with each whole-identifier occurrence of Word (exact case) replaced by Replacement.
String ReplaceWord(const String& Text, const String& Word, const String& Replacement);
// Text with the characters that mean something in a regular expression escaped.
String EscapeForRegex(const String& Text);
// Whether Pattern matches in Line; Name gets the match's group Group.
bool MatchesWithName(const String& Line, const std::regex& Pattern, int Group, String& Name);

class TUnitSource {
public:
    static std::unique_ptr<TUnitSource> For(TSourceLanguage Language);
    virtual ~TUnitSource() = default;

    // The class ClassName derives from ("TForm", "TDataModule"); "" when the class is not declared.
    virtual String Ancestor(const String& Declarations, const String& ClassName) const = 0;
    // The methods declared in the class's first section, in order.
    virtual std::vector<String> DeclaredMethods(const String& Declarations, const String& ClassName) const = 0;
    // The fields of the class's first section, in order.
    virtual std::vector<String> DeclaredFields(const String& Declarations, const String& ClassName) const = 0;

    // A field Name of type TypeName after the last field of the first section.
    virtual String AddField(const String& Declarations, const String& ClassName, const String& Name,
                            const String& TypeName) const = 0;
    // The first section's field Name removed (nothing when it is not there).
    virtual String RemoveField(const String& Declarations, const String& ClassName, const String& Name) const = 0;
    virtual String RenameField(const String& Declarations, const String& ClassName, const String& OldName,
                               const String& NewName) const = 0;
    // The unit UnitName used by the unit of the form class ClassName, so that a component of a
    // class that unit declares compiles: Pascal names it in the interface's uses clause, C++
    // includes its header in the form's header. Nothing changes when the unit is used already.
    virtual String AddUsedUnit(const String& Declarations, const String& ClassName, const String& UnitName) const = 0;
    // The declaration of method Name at the end of the first section.
    virtual String AddMethodDeclaration(const String& Declarations, const String& ClassName, const String& Name,
                                        const TMethodSignature& Signature) const = 0;
    // An empty body of method Name after the last body of the unit.
    virtual String AddMethodBody(const String& Implementation, const String& ClassName, const String& Name,
                                 const TMethodSignature& Signature) const = 0;
    // The line (from 0) of the heading of method Name's body; -1 when it has none.
    virtual Integer MethodBodyLine(const String& Implementation, const String& ClassName, const String& Name) const = 0;

    // The form class renamed, with the form's variable: every whole word OldClass becomes
    // NewClass, and OldVariable becomes NewVariable where the variable of that class is declared
    // or defined.
    virtual String RenameFormClass(const String& Text, const String& OldClass, const String& NewClass,
                                   const String& OldVariable, const String& NewVariable) const = 0;
};

// Where a class's first section lies: the class's line, the section's lines [Begin, End) and the
// ancestor named in the class's heading. ClassLine is -1 when the class is not declared.
struct TClassSection {
    Integer ClassLine = -1;
    Integer Begin = 0;
    Integer End = 0;
    String Ancestor;
};

// The edits of the first section, which both languages make alike once a language says how its
// section, fields and method declarations look.
class TDeclarationSource : public TUnitSource {
public:
    String Ancestor(const String& Declarations, const String& ClassName) const override;
    std::vector<String> DeclaredMethods(const String& Declarations, const String& ClassName) const override;
    std::vector<String> DeclaredFields(const String& Declarations, const String& ClassName) const override;
    String AddField(const String& Declarations, const String& ClassName, const String& Name,
                    const String& TypeName) const override;
    String RemoveField(const String& Declarations, const String& ClassName, const String& Name) const override;
    String RenameField(const String& Declarations, const String& ClassName, const String& OldName,
                       const String& NewName) const override;
    String AddMethodDeclaration(const String& Declarations, const String& ClassName, const String& Name,
                                const TMethodSignature& Signature) const override;

protected:
    virtual TClassSection FindSection(const TSourceLines& Source, const String& ClassName) const = 0;
    // Whether Line declares a field (a method), and its name.
    virtual bool IsFieldLine(const String& Line, String& Name) const = 0;
    virtual bool IsMethodLine(const String& Line, String& Name) const = 0;
    virtual String FieldLine(const String& Name, const String& TypeName) const = 0;
    virtual String MethodDeclarationLine(const String& Name, const TMethodSignature& Signature) const = 0;

private:
    TClassSection Section(const TSourceLines& Source, const String& ClassName) const;
    std::vector<String> SectionNames(const String& Declarations, const String& ClassName,
                                     bool (TDeclarationSource::*Declares)(const String&, String&) const) const;
    Integer FieldIndex(const TSourceLines& Source, const TClassSection& Found, const String& Name) const;
};
