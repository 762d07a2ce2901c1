/*
 * Copies the session's transfer limits and certificate switch into a plain struct by finding the
 * session, querying its properties object and reading that. A null at either step falls through to
 * the struct's defaults.
 */
#include "config/TransferSettings.h"

#include "ISession.h"

TransferSettings ReadTransferSettings(const IVCProperties* properties) {
  TransferSettings settings;
  // propertiesAvailable stays false here, which tells these defaults from equal values that were
  // read.
  if (properties == nullptr) return settings;
  settings.propertiesAvailable = true;
  settings.verifyCertificate = properties->GetVerifySSLCertificate();
  settings.connectTimeout = properties->GetConnectTimeout();
  settings.transferTimeout = properties->GetTransferTimeout();
  settings.stallTimeout = properties->GetStallTimeout();
  settings.stateTimeout = properties->GetStateTimeout();
  return settings;
}

InterfacePtr<IVCProperties> QuerySessionProperties() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  return InterfacePtr<IVCProperties>(session, UseDefaultIID());
}

TransferSettings ReadSessionTransferSettings() {
  InterfacePtr<IVCProperties> properties = QuerySessionProperties();
  return ReadTransferSettings(properties.get());
}
