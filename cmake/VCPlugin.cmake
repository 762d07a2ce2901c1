# vc_add_plugin(NAME [SOURCES...] RESOURCES file.json [LIBS ...] [WHOLE_LIBRARIES ...]
#               [OUTPUT_DIRECTORY dir] [OUTPUT_NAME name])
# Builds a host plug-in: a shared library in plugins/ that exports GetPlugIn
# and nothing else, with its resource file embedded as a string.
# WHOLE_LIBRARIES are static libraries linked whole (every object, wherever
# the library appears among the link items, also as another library's
# dependency): their implementations register themselves through static
# entries that nothing references.
function(vc_add_plugin name)
  cmake_parse_arguments(P "" "RESOURCES;OUTPUT_DIRECTORY;OUTPUT_NAME" "SOURCES;LIBS;WHOLE_LIBRARIES" ${ARGN})
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY ${VC_PLUGIN_OUTPUT_DIRECTORY})
  endif()
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${name})
  endif()
  set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp)
  add_custom_command(
    OUTPUT ${embedded}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${P_RESOURCES} -DOUTPUT=${embedded} -DSYMBOL=kPlugInResources
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${P_RESOURCES} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    COMMENT "Embedding resources of ${name}")
  add_library(${name} MODULE ${P_SOURCES} ${embedded})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY}
    OUTPUT_NAME ${P_OUTPUT_NAME}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/resources/plugin.map)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/resources/plugin.map -Wl,--no-undefined)
  target_link_libraries(${name} PRIVATE vchost ${P_LIBS})
  if(P_WHOLE_LIBRARIES)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${P_WHOLE_LIBRARIES}>")
    list(JOIN P_WHOLE_LIBRARIES "," whole)
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${whole}")
  endif()
endfunction()
