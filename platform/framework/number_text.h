#pragma once
// The text form of the numbers that dialogs show and read back. Doubles are written in their
// shortest form that reads back as the same double (0.1 gives "0.1", 1e20 gives "1e+20"), ints
// in decimal, so a value shown and read back untouched comes back unchanged.
//
// Reading accepts blanks (spaces and tabs) around the number, one optional leading '+', and
// nothing else: "12a", "1 2" and "" are refused, and so are values a 32-bit int or a finite
// double cannot hold. Nothing is wrapped, clamped or rounded to a neighbour.

#include <string_view>

#include "platform/gdi/text.h"

enum class NumberParse {
    Ok,
    Empty,       // nothing but blanks
    Invalid,     // not a number of the asked kind, or something after it
    OutOfRange,  // digits the kind cannot hold: beyond 32 bits, or a double beyond its range
    NotFinite,   // "nan", "inf" and their spellings; doubles only
};

CString FormatNumber(int value);
CString FormatNumber(double value);

// Reads text into value; value is written only when the result is Ok.
NumberParse ParseNumber(std::string_view text, int& value);
NumberParse ParseNumber(std::string_view text, double& value);
