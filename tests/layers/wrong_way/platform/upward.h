// The platform interface reaching a subsystem.
#include "forms/forms_data.h"
