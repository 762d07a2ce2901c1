# The model plug-in's HTTP transfer sources as a static library, for the
# programs that exercise them outside the plug-in: the transfer tests and
# the download benchmark. The plug-in itself compiles the same files.
function(vc_add_transfer_library name)
  set(model ${PROJECT_SOURCE_DIR}/model)
  add_library(${name} STATIC
    ${model}/links/HTTPTransfer.cpp
    ${model}/links/ProxySettings.cpp
    ${model}/links/ProxyResolution.cpp
    ${model}/links/ProxyResolver.cpp
    ${model}/links/TransferSettings.cpp
    ${model}/links/TransferRequests.cpp
    ${model}/links/TransferResult.cpp
    ${model}/links/CredentialScope.cpp
    ${model}/links/CredentialGate.cpp
    ${model}/links/LogMasking.cpp
    ${model}/links/MemoryWriter.cpp
    ${model}/links/DownloadSessionLog.cpp
    ${model}/links/DownloadPreparation.cpp
    ${model}/links/ContentDownload.cpp
    ${model}/links/DownloadURLRequest.cpp
    ${model}/links/StateSessionLog.cpp
    ${model}/links/StateRequests.cpp
    ${model}/links/CurlShare.cpp
    ${model}/util/DetectSystemProxy.cpp
    ${model}/util/TextFunctions.cpp
    ${model}/config/LogFiles.cpp)
  target_include_directories(${name} PUBLIC ${model} ${model}/ids ${model}/interfaces)
  target_link_libraries(${name} PUBLIC vchost CURL::libcurl Boost::thread)
  # The credential scope admits the service's domain: the same value as the plug-in's.
  target_compile_definitions(${name} PUBLIC VC_KORVEX_DOMAIN_MARKER="${VC_KORVEX_DOMAIN_MARKER}")
endfunction()
