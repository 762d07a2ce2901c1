// The script object of a host object: what script requests are made on.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptID.h"

// The object types of the host's own script objects.
inline constexpr ScriptID kApplicationObjectScriptElement = ScriptIDFromCode("capp");
inline constexpr ScriptID kDocumentObjectScriptElement = ScriptIDFromCode("docu");
inline constexpr ScriptID kLinkObjectScriptElement = ScriptIDFromCode("clnk");

// On every boss that scripts can address (the session for the application,
// documents, links, preference objects). Query the same object for the
// object's own interfaces (ILink, IDocument, ...) to see what it is. Main
// thread only.
class VCHOST_API IScript : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISCRIPT;

  // The script object type, by which the host finds the providers of a
  // request (kApplicationObjectScriptElement, kDocumentObjectScriptElement, ...).
  virtual ScriptID GetObjectType() const = 0;
  // Gives an object that is not persistent (a preference object) the type a
  // provider defined for it. Persistent objects keep the type of their boss.
  virtual void SetObjectType(ScriptID type) = 0;
};
