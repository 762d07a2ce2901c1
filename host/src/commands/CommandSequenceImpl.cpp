// The host's ICommandSequence: names the undo step of a sequence.
#include "CPMUnknown.h"
#include "ICommandSequence.h"
#include "PMString.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {

class CommandSequenceImpl : public CPMUnknown<ICommandSequence> {
 public:
  explicit CommandSequenceImpl(IPMUnknown* boss) : CPMUnknown<ICommandSequence>(boss) {}
  void SetName(const PMString& name) override {
    // Translate changes the string it is called on, so it works on a copy and the caller's name
    // stays as passed. Without a current session the translated name goes nowhere.
    PMString translated = name;
    translated.Translate();
    if (Session* session = Session::Current()) session->Commands().SetSequenceName(translated.GetUTF8String());
  }
};

CREATE_PMINTERFACE(CommandSequenceImpl, kCommandSequenceImpl.Get());

}  // namespace host
