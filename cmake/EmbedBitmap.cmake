# Writes OUT: a C++ file that registers the bytes of FILE (a BMP file) as the bitmap resource NAME.
file(READ ${FILE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT}
  "#include \"vcl/FormResources.h\"\n"
  "namespace {\n"
  "const unsigned char Bytes[] = {${bytes}};\n"
  "const bool Registered = RegisterBitmapResource(\"${NAME}\", String(reinterpret_cast<const char*>(Bytes), sizeof Bytes));\n"
  "}\n"
  "// Named so that a program can ask the linker to keep this file out of a static library.\n"
  "extern \"C\" bool tml_bitmap_${NAME}() { return Registered; }\n")
