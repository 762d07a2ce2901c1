# The model plug-in's HTTP transfer sources as a static library, for the
# programs that exercise them outside the plug-in: the transfer tests and
# the download benchmark. The plug-in itself compiles the same files.
function(vc_add_transfer_library name)
  set(model ${PROJECT_SOURCE_DIR}/model)
  add_library(${name} STATIC
    ${model}/transfer/HTTPTransfer.cpp
    ${model}/transfer/ProxySettings.cpp
    ${model}/transfer/ProxyResolution.cpp
    ${model}/transfer/ProxyResolver.cpp
    ${model}/config/TransferSettings.cpp
    ${model}/transfer/TransferRequests.cpp
    ${model}/transfer/TransferResult.cpp
    ${model}/transfer/CredentialScope.cpp
    ${model}/transfer/CredentialGate.cpp
    ${model}/transfer/LogMasking.cpp
    ${model}/transfer/MemoryWriter.cpp
    ${model}/transfer/DownloadSessionLog.cpp
    ${model}/transfer/DownloadPreparation.cpp
    ${model}/transfer/ContentDownload.cpp
    ${model}/transfer/DownloadURLRequest.cpp
    ${model}/transfer/StateSessionLog.cpp
    ${model}/transfer/StateRequests.cpp
    ${model}/transfer/CurlShare.cpp
    ${model}/util/DetectSystemProxy.cpp
    ${model}/util/TextFunctions.cpp
    ${model}/config/LogFiles.cpp)
  target_include_directories(${name} PUBLIC ${model} ${model}/ids ${model}/interfaces)
  target_link_libraries(${name} PUBLIC vchost CURL::libcurl Boost::thread)
  # The credential scope admits the service's domain: the same value as the plug-in's.
  target_compile_definitions(${name} PUBLIC VC_KORVEX_DOMAIN_MARKER="${VC_KORVEX_DOMAIN_MARKER}")
endfunction()
