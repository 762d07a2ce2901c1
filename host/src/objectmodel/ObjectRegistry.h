// The implementations and bosses known to the session.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "actions/ActionTable.h"
#include "objectmodel/BossDefinition.h"
#include "PlugIn.h"

namespace host {

class Boss;

// Filled while the host and the plug-ins load, read afterwards. Main thread only.
class ObjectRegistry {
 public:
  const ImplementationRegistration* FindImplementation(ImplementationID id) const;
  const BossDefinition* FindBoss(ClassID id) const;

  void AddImplementation(const ImplementationRegistration* registration);
  // Entries without an owner take the definition's owner.
  void AddBoss(BossDefinition definition);
  // Appends interfaces of plug-in `owner` to an existing boss (an add-in);
  // false when the boss is unknown.
  bool AddIn(ClassID target, const std::vector<InterfaceEntry>& interfaces, const std::string& owner);

  // A new instance with one reference for the caller; null for an unknown boss.
  Boss* NewBoss(ClassID id) const;

  // Bosses in the order they were defined (host first, then plug-ins in load order).
  const std::vector<ClassID>& BossOrder() const { return order_; }
  std::string ImplementationName(ImplementationID id) const;

  // The menu actions of the loaded plug-ins.
  ActionTable& Actions() { return actions_; }
  const ActionTable& Actions() const { return actions_; }

 private:
  std::map<ImplementationID, const ImplementationRegistration*> implementations_;
  std::map<ClassID, BossDefinition> bosses_;
  std::vector<ClassID> order_;
  ActionTable actions_;
};

}  // namespace host
