#pragma once

// The SQLite C API with SQLCipher's page codec (sqlite3_key and the cipher
// pragmas). Included by the sources of the database classes only; the program
// links SQLCipher and never the plain SQLite library, whose symbols would clash.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
