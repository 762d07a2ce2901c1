// The host session: the application-wide object that carries session-wide
// interfaces (added to the session boss by plug-in resources).
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;
class IWorkspace;

class VCHOST_API ISession : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISESSION;

  // Locale of the user interface, for example "en_US".
  virtual const char* GetLocale() const = 0;
  // The folder the host keeps its own persistent files in.
  virtual const char* GetProfileFolder() const = 0;
  // The database of the session's persistent objects.
  virtual IDataBase* GetSessionDataBase() const = 0;
  // The session data object (counted): carries persistent session values.
  virtual IPMUnknown* QuerySessionData() const = 0;
  // Number of open documents.
  virtual int32 GetDocumentCount() const = 0;
  // The session workspace (counted): carries session-wide preferences.
  virtual IWorkspace* QueryWorkspace() const = 0;
};

// The session of the calling context; not counted. Null before the session
// has started and after it has ended.
VCHOST_API ISession* GetExecutionContextSession();
