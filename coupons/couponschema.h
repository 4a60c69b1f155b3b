#pragma once

#include "core/schema.h"

// "Tlydb.mdb": the coupons and the tally of removed coupons by expiration year.
const DatabaseSpec& couponDatabaseSpec();
