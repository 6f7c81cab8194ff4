// The SQLCipher API with its key functions (sqlite3_key) declared: include
// this instead of the library header.
#pragma once

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
