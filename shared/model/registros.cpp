#include "shared/model/registros.h"

// The record layouts are checked where they are declared; this unit makes
// sure the header stands on its own.
