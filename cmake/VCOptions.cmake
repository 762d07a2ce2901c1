# Build-wide switches: sanitizers, warnings, fuzzing.
set(VC_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, 'address,undefined' or 'thread'")
option(VC_WERROR "Treat compiler warnings as errors" OFF)
option(VC_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(VC_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 reports -Wrestrict inside libstdc++ for `"text" + std::string` at -O2
# and above (GCC bug 105651, fixed in 13): every such expression in an
# optimised build is a false error. The check is off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(VC_SANITIZE)
  add_compile_options(-fsanitize=${VC_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${VC_SANITIZE})
  if(VC_SANITIZE MATCHES "undefined")
    # Interfaces are shared between libvchost and plug-ins whose symbols are all
    # local; the vptr check would compare type infos that are equal in all but address.
    add_compile_options(-fno-sanitize=vptr -fno-sanitize-recover=undefined)
  endif()
  add_compile_definitions(VC_SANITIZED=1)
endif()

if(VC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VC_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
