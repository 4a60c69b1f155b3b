/*
 * Makes the coupon database from its specification; the result is the exit code.
 */
#include "core/makedb.h"
#include "couponschema.h"

int main(int argc, char** argv)
{
    return makeDatabaseMain(argc, argv, couponDatabaseSpec());
}
