// The one module instance: everything that lives for the life of the loaded
// library. Only frame/ reaches it; subsystem code receives the parts it
// works on as parameters.
#pragma once

#include "band/band_data.h"
#include "calendar/session_data.h"
#include "forms/forms_data.h"
#include "frame/module_state.h"
#include "mult/multiplier_data.h"

namespace orb::frame {

struct Module {
  ModuleState state;
  mult::MultiplierData multipliers;
  band::BandData bands;
  calendar::SessionData sessions;
  forms::AdifTagData adifTags;
  forms::WindowSettings windows;
};

// The instance the exports work on.
Module& theModule();

// Replaces the instance with a fresh one, as just after loading. For tests
// and tools that drive the exports in one process; not exported.
void resetModule();

}  // namespace orb::frame
