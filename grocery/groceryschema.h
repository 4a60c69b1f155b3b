#pragma once

#include "core/schema.h"

// "LDKDB.mdb": the master list of items and the one row holding the sales tax rate.
const DatabaseSpec& groceryDatabaseSpec();
