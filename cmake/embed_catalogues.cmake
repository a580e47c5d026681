# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that hands over the game's compiled catalogues as bytes (the browser
# module has no files of its own; a catalogue is binary, so it goes in as numbers).
#   cmake -DLOCALE_DIR=<folder of <lang>/LC_MESSAGES/drink-kitchen.mo> -DLANGUAGES=<a;b;...>
#         -DOUTPUT=<file.cpp> -P embed_catalogues.cmake
set(out "// Made by cmake/embed_catalogues.cmake at build time; not to be edited.\n")
string(APPEND out "#include \"web/embedded_catalogues.h\"\n\nnamespace dk {\n\nnamespace {\n")
set(adds "")
foreach(lang IN LISTS LANGUAGES)
  set(mo ${LOCALE_DIR}/${lang}/LC_MESSAGES/drink-kitchen.mo)
  file(READ ${mo} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(MAKE_C_IDENTIFIER "k_${lang}" name)
  string(APPEND out "const unsigned char ${name}[] = {${bytes}};\n")
  string(APPEND adds "    out[\"${lang}\"] = std::string(reinterpret_cast<const char*>(${name}), ${size});\n")
endforeach()
string(APPEND out "}  // namespace\n\nvoid addEmbeddedCatalogues(std::map<std::string, std::string>& out) {\n${adds}}\n\n}  // namespace dk\n")
file(WRITE ${OUTPUT} "${out}")
