// A recording's length as the program shows it (the recorded-files list's Duration cell,
// the log): whole seconds as "HH:MM:SS", the hours counted in full (a recording of a day
// and more shows 24, 25, ... hours), and read back for sorting.
#pragma once

#include <cstdint>

#include "framework/CString.h"

class DurationText
{
public:
    static CString Format(uint64_t seconds);
    // "H:MM:SS" with any number of hour digits; false for anything else.
    static bool Parse(LPCWSTR text, uint64_t* seconds);
};
