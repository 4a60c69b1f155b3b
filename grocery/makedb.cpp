/*
 * Passes the command line and the grocery schema to makeDatabaseMain().
 */
#include "core/makedb.h"
#include "groceryschema.h"

int main(int argc, char** argv)
{
    return makeDatabaseMain(argc, argv, groceryDatabaseSpec());
}
