# Writes INPUT's bytes into OUTPUT as a C++ character array named SYMBOL.
file(READ ${INPUT} content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," content "${content}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\nextern const char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}Size;\nconst char ${SYMBOL}[] = {${content} '\\0'};\nconst std::size_t ${SYMBOL}Size = sizeof(${SYMBOL}) - 1;\n")
