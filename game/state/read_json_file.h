// Reading a JSON file of the data set through the kit's file layer, so that
// it may lie in a data archive as well as in a plain folder.
#pragma once

#include <string>

#include <picojson.h>

// Objects and arrays nested deeper than this are refused before parsing:
// the parser descends once per level, and a few megabytes of "{"a":" would
// otherwise run it off the end of the stack.
constexpr int kMaxJsonNesting = 32;

// Reads the whole file at `path` and parses it into `out`. A line's text
// ends at its first NUL byte. On success `out` holds the value and the
// result is "". Otherwise `out` is null (even when the text began as a
// valid object) and the result says why, in a few words: the file cannot be
// opened, the parser's syntax error, a number too large for a double, or
// nesting deeper than kMaxJsonNesting. The failure is not raised here:
// whoever expects an object raises the type error.
std::string ReadJsonFile(picojson::value& out, const std::string& path);

// The same for text already in memory (the line rule above does not apply).
std::string ParseJsonText(picojson::value& out, const std::string& text);
