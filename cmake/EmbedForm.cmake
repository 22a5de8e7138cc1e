# Writes OUT: a C++ file that registers the text of FORM as the form resource NAME, and the function
# tml_form_NAME that names it for the linker.
file(READ ${FORM} text)
set(delimiter "tmlform")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${FORM} holds the raw string delimiter ${delimiter}")
endif()
file(WRITE ${OUT}
  "#include \"vcl/FormResources.h\"\n"
  "namespace {\n"
  "const bool Registered = RegisterFormResource(\"${NAME}\", R\"${delimiter}(${text})${delimiter}\");\n"
  "}\n"
  "// Named so that a program can ask the linker to keep this file out of a static library.\n"
  "extern \"C\" bool tml_form_${NAME}() { return Registered; }\n")
