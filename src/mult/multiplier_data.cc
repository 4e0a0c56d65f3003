/*
 * Defines the constructor and destructor where the held types are complete, as unique_ptr needs
 * for deletion.
 */
#include "mult/multiplier_data.h"

#include "mult/mult_accumulator.h"
#include "mult/mult_tables.h"
#include "mult/prefix_tables.h"

namespace orb::mult {

MultiplierData::MultiplierData() = default;
MultiplierData::~MultiplierData() = default;

}  // namespace orb::mult
