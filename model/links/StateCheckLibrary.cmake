# The link state checks' sources as a static library, for the programs that
# exercise them outside the plug-in (the state-check tests). The plug-in
# itself compiles the same files. `token_library` is a library made with
# vc_add_token_library.
function(vc_add_state_check_library name token_library)
  set(links ${PROJECT_SOURCE_DIR}/model/links)
  add_library(${name} STATIC
    ${links}/ServerTime.cpp
    ${links}/StateAnswerReader.cpp
    ${links}/WebHeaderReader.cpp
    ${links}/StateStamps.cpp
    ${links}/StateValues.cpp
    ${links}/RedirectTarget.cpp
    ${links}/StateCheckRequest.cpp
    ${links}/KorvexStateRequest.cpp
    ${links}/AssetStateCheck.cpp
    ${links}/WorkflowStateCheck.cpp
    ${links}/WebStateCheck.cpp
    ${links}/LinkStateCheck.cpp)
  target_link_libraries(${name} PUBLIC ${token_library})
endfunction()
