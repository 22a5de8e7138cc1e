// ExptIntf: experts, the add-ins of the development environment, and the environment's tool
// services as a global.
//
// A package registers its expert from its registration procedure with RegisterLibraryExpert; the
// environment keeps it and releases it when the package is unloaded (the environment's end).
// ToolServices is null outside the environment (in an application, or a test that installed
// none): an expert must cope with that.
#pragma once

#include "ide/ToolIntf.h"

enum TExpertStyle { esStandard, esForm, esProject, esAddIn };
enum TExpertStateItem { esEnabled, esChecked };
using TExpertState = Set<TExpertStateItem>;
// An icon handle; 0 for none.
using HICON = std::uintptr_t;

class TIExpert : public TInterface {
public:
    virtual String GetName() = 0;
    virtual String GetAuthor() = 0;
    virtual String GetComment() = 0;
    virtual String GetPage() = 0;
    virtual HICON GetGlyph() = 0;
    virtual TExpertStyle GetStyle() = 0;
    virtual TExpertState GetState() = 0;
    virtual String GetIDString() = 0;
    virtual String GetMenuText() = 0;
    virtual void Execute() = 0;
};

// Hands the expert (and its reference) to the environment. Outside the environment the expert is
// released at once.
void RegisterLibraryExpert(TIExpert* Expert);

// Where RegisterLibraryExpert hands experts: the environment installs it while it runs.
using TLibraryExpertProc = std::function<void(TIExpert* Expert)>;
void SetLibraryExpertProc(TLibraryExpertProc Proc);

// The environment's tool services; null outside the environment.
extern TIToolServices* ToolServices;
