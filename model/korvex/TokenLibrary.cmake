# The Korvex service client's token sources as a static library, for the
# programs that exercise them outside the plug-in (the token tests). The
# plug-in itself compiles the same files. `transfer_library` is a library
# made with vc_add_transfer_library.
function(vc_add_token_library name transfer_library)
  set(model ${PROJECT_SOURCE_DIR}/model)
  add_library(${name} STATIC
    ${model}/util/JSONStringText.cpp
    ${model}/korvex/TokenAnswer.cpp
    ${model}/korvex/TokenMasking.cpp
    ${model}/korvex/RefreshRecord.cpp
    ${model}/korvex/TokenStore.cpp
    ${model}/korvex/TokenRefreshRequest.cpp
    ${model}/links/TokenFunctions.cpp
    ${model}/korvex/LastSentToken.cpp
    ${model}/korvex/FacadeValue.cpp
    ${model}/korvex/ServiceRequests.cpp
    ${model}/links/HTTPLinkResourceStatePacket.cpp)
  target_link_libraries(${name} PUBLIC ${transfer_library} vckorvexdefaults nlohmann_json::nlohmann_json)
endfunction()
