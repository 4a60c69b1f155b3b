#pragma once

#include "schema.h"

// The build's tool that puts a fresh database file in place: argv[1] is the file's path. An
// existing file is left as it is.
int makeDatabaseMain(int argc, char** argv, const DatabaseSpec& spec);
