# The Korvex service client's shipped OAuth2 client credentials and API
# subscription key: build settings, handed to the code as compile definitions
# through the interface target below (see docs/korvex-client.md).
set(VC_KORVEX_CLIENT_ID "d41c7e62-83fa-4e05-97c3-a5b0e2d8f716" CACHE STRING "Default OAuth2 client id of the Korvex service client")
set(VC_KORVEX_CLIENT_SECRET "a6e3d1c8-4b72-47d9-8e15-c07f93a2b4e6" CACHE STRING "Default OAuth2 client secret of the Korvex service client")
set(VC_KORVEX_SUBSCRIPTION_KEY "e1b79a24d03c4f8e96a5172bd84c0e3f" CACHE STRING "API-management subscription key sent with the file-type query")
add_library(vckorvexdefaults INTERFACE)
target_compile_definitions(vckorvexdefaults INTERFACE
  VC_KORVEX_CLIENT_ID="${VC_KORVEX_CLIENT_ID}"
  VC_KORVEX_CLIENT_SECRET="${VC_KORVEX_CLIENT_SECRET}"
  VC_KORVEX_SUBSCRIPTION_KEY="${VC_KORVEX_SUBSCRIPTION_KEY}")
