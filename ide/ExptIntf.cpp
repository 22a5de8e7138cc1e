/*
 * Holds the global tool services pointer and the hook that carries registered experts to the
 * environment; with no hook installed, a registered expert is released at once.
 */
#include "ide/ExptIntf.h"

TIToolServices* ToolServices = nullptr;

namespace {

TLibraryExpertProc& LibraryExpertProc()
{
    static TLibraryExpertProc Proc;
    return Proc;
}

} // namespace

void RegisterLibraryExpert(TIExpert* Expert)
{
    if (!Expert)
        return;
    if (LibraryExpertProc())
        LibraryExpertProc()(Expert);
    else
        Expert->Release();
}

void SetLibraryExpertProc(TLibraryExpertProc Proc)
{
    LibraryExpertProc() = std::move(Proc);
}
