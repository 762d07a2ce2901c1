// The document's boolean import preference, changed for the length of a
// scripted place and set back afterwards.
#pragma once

#include "IPMUnknown.h"
#include "PMTypes.h"

namespace vc_script {

// Makes the document's import preference `wanted` with the host's import
// preference command when it differs; the destructor sets it back to the
// other value with the same command. Main thread only.
class DocumentImportPreference {
 public:
  DocumentImportPreference(const IPMUnknown* document, bool16 wanted);
  ~DocumentImportPreference();
  DocumentImportPreference(const DocumentImportPreference&) = delete;
  DocumentImportPreference& operator=(const DocumentImportPreference&) = delete;

 private:
  const IPMUnknown* document_;  // not counted: the caller holds the document for this object's life
  bool16 wanted_;
  bool changed_ = false;
};

}  // namespace vc_script
