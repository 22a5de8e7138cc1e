// Unit mlregres: the package's resources. The development environment shows a component class on
// the palette with the icon the package carries for it, a 24 x 24 bitmap named after the class in
// capitals; this unit hands the icons of the suite's components and dialogs to the environment's
// palette-image service when the package loads (before the classes are registered).
#pragma once

namespace mlregres {

void Register();

} // namespace mlregres
