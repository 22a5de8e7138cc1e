// ClassUnits: the unit that declares a component class, by the name a developer's unit gives it
// to use the class ("StdCtrls" for TButton, "mlComp" for TmlLang). The form designer adds that
// unit to a form's unit (its uses clause, or its header's includes) when it places a component
// of the class, so that the developer's project compiles.
//
// The framework's classes that the environment's palette offers are known here; other units name
// their own classes with VCL_CLASS_UNIT in their source file. A class without a unit gets none
// added (an ancestor's unit would be the wrong one).
#pragma once

#include "vcl/System.h"

#include <initializer_list>

// Names the unit of Classes; a class named twice keeps the last name.
void RegisterClassUnit(const String& UnitName, std::initializer_list<TClass> Classes);
// The unit of AClass; "" when none was named.
String ClassUnitName(TClass AClass);

// Names the unit of a class in the class's source file, once the program starts.
#define VCL_CLASS_UNIT(Self, UnitName)                                                              \
    static const bool Self##_UnitNamed = (RegisterClassUnit(UnitName, {Self::StaticClass()}), true)
