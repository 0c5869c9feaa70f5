// The lookups need both tables; every test that reaches them fills them once per process first.
#pragma once

#include "tables/substitution_tables.h"

inline void FillTables()
{
    static const bool filled = (BuildForwardTable(forwardTable), BuildInverseTable(inverseTable), true);
    (void)filled;
}
