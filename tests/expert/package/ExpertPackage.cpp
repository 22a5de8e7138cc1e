// The expert alone as a package of each edition, for trying it in the host while the design-time
// package does not carry it: its registration procedure registers the expert of the environment's
// edition (ExpRegister) and the language component classes that the expert inserts on forms.
#include "expert/mlLangExpert.h"

#include "ide/Packages.h"

#include "engine/mlComp.h"

#include "vcl/TypInfo.h"

namespace mlexpert {
void Register()
{
    RegisterClasses({TmlLang::StaticClass(), TmlLangDispatcher::StaticClass()});
    ExpRegister();
}
} // namespace mlexpert

IDE_PACKAGE("TmlLang expert", IDE_PACKAGE_EDITION, {{"mlexpert", &mlexpert::Register}})
