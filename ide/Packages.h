// Design-time packages: what a package tells the environment about itself, and how a package
// says it.
//
// A package is a shared library built for one edition. It links the system's code it carries
// (engine, editors, expert) and nothing of the framework or of this folder: those are the host's,
// which exports them, so that the class registry, the palette and the editor registrations exist
// once (vcl/SysUtils.h, LoadPackage). One source file of the package lists its units with their
// registration procedures, in the order they run:
//
//   IDE_PACKAGE("TmlLang components", "d3", {{"mlDialog", &mlDialog::Register}, {"mlreg", &mlreg::Register}})
//
// When the environment loads the package it checks that the package was built for its edition
// and that no loaded package holds one of its units, then runs the registration procedures in
// that order; the components, editors and experts they register belong to the package. Unloading
// releases the package's experts and takes its editors back (its code stays loaded until the
// program ends; see LoadPackage).
#pragma once

#include "vcl/System.h"

struct TPackageUnitInfo {
    const char* Name;
    // The unit's registration procedure; null for a unit without one.
    void (*Register)();
};

struct TPackageInfo {
    const char* Description;
    // The edition the package was built for (TEditionTraits::Id).
    const char* EditionId;
    const TPackageUnitInfo* Units;
    int UnitCount;
};

// The name of the function every package exports: const TPackageInfo* IdePackageInfo().
inline constexpr const char* PackageInfoProcName = "IdePackageInfo";
using TPackageInfoProc = const TPackageInfo* (*)();

#define IDE_PACKAGE(Description, EditionId, ...)                                                  \
    extern "C" __attribute__((visibility("default"))) const TPackageInfo* IdePackageInfo()        \
    {                                                                                             \
        static const TPackageUnitInfo Units[] = __VA_ARGS__;                                      \
        static const TPackageInfo Info{Description, EditionId, Units,                             \
                                       static_cast<int>(sizeof(Units) / sizeof(Units[0]))};       \
        return &Info;                                                                             \
    }
