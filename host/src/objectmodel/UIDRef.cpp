/*
 * Defines the shared null UIDRef, initialised from the type's own defaults.
 */
#include "UIDRef.h"

const UIDRef UIDRef::gNull{};
