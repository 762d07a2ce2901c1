/*
 * Stores a plug-in's name, prefix, registrations and resources, and supplies Load and Unload hooks
 * that simply report success.
 */
#include "PlugIn.h"

PlugIn::PlugIn(const char* name, uint32 idPrefix, ImplementationRegistration*& registrations, std::string_view resources)
    : name_(name), prefix_(idPrefix), registrations_(registrations), resources_(resources) {}

PlugIn::~PlugIn() = default;

bool16 PlugIn::Load() { return kTrue; }
bool16 PlugIn::Unload() { return kTrue; }
